/*
 * Feeds the base class's input handlers from a queue, oldest event first, one event a call, and
 * answers false once the queue is empty.
 */
#include "graphics/drivers/screen/memory_display.h"

namespace pelhor::screen {

bool MemoryDisplay::dispatch_next() {
    if (queue_.empty()) return false;
    const QueuedEvent e = queue_.front();
    queue_.pop_front();
    switch (e.kind) {
    case event::CLOSE_REQUEST: on_close_request(e.window); break;
    case event::DESTROYED: on_destroyed(e.window); break;
    default: on_input(e.kind, e.code, e.x, e.y, e.window); break;
    }
    return true;
}

}  // namespace pelhor::screen
