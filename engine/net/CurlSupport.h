#pragma once

namespace engine::net_detail {

// Initialises libcurl once for the process and logs once when its build resolves host names on the calling
// thread (no AsynchDNS), which would let a slow name lookup hold up a frame.
void InitCurl();

} // namespace engine::net_detail
