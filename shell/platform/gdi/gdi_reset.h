// A fresh start of the drawing layer, for tests.
#pragma once

namespace platform {

// Forgets every created pen, brush and font (handles start again at 1), every
// device context (GetDC starts again at 1) and every client surface, and
// detaches the recorder. Stock objects stay: they never change.
void reset_drawing_layer();

}  // namespace platform
