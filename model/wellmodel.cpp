/*
 * Defines the model's single shared record, zeroed before the program's code uses it.
 */
#include "model/wellmodel.h"

WellModel wm{};
