// Teardown of everything the program made, in the one safe order.
#pragma once

// GL objects first while the context exists, then the window and the
// library, then plain memory. Each object is released once, if it exists.
void releaseAll();
