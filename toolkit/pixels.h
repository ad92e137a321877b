#pragma once

// Makes the designed pixel sizes the real ones on every screen: no scaling by the screen's dpi.
// Call it before the application object exists.
void UseDesignedPixels();
