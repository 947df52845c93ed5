/*
 * Holds the sine envelope's half-wave count, 0 for none, and its amplitude.
 */
#include "views/views.h"

int ienv = 0;
double envamp = 0.0;
