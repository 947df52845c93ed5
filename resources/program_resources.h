// The menu and the dialog templates of resources/, embedded at build time.
#pragma once

// Registers every resource file's text under its name with
// platform::register_resource; call once before the program loads any.
void register_program_resources();
