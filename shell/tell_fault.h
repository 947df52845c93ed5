// Telling on standard error what went wrong with one of the program's files,
// named by its absolute path, so that the user knows which folder is meant:
// "tunwel: /home/ann/tw/vek.out: No space left on device".
#pragma once

void tell_fault(const char* file, const char* why);
