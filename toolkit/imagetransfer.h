#pragma once

// Call before the application object exists.
// Under X, Qt hands a window's pixels to the server through shared memory, and before it paints
// again into an area the server may still be reading it waits for a round trip to the server: every
// card's paint then waits for the X server, for several milliseconds when the server is busy.
// Sent over the connection instead, the pixels are the server's at once and a paint waits for nobody.
void UseSocketImageTransfer();
