#pragma once

namespace os {

// Keeps the C library from handing large buffers back to the system as soon as they are freed. Qt's PDF and
// print engines take and drop buffers of several megabytes for every page; with the library's defaults each
// one is mapped and zeroed afresh, which more than doubled the time a long report took to write. Called once,
// first thing in main.
void KeepLargeBuffers();

}  // namespace os
