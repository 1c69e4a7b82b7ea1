#include "message_loop.h"

#include <algorithm>
#include <optional>

namespace vx::win {
namespace {

template <class T>
void Remove(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

template <class T>
bool Contains(const std::vector<T*>& list, T* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

void MessageLoop::AddMessageFilter(MessageFilter* filter) { filters_.push_back(filter); }
void MessageLoop::RemoveMessageFilter(MessageFilter* filter) { Remove(filters_, filter); }
void MessageLoop::AddIdleHandler(IdleHandler* handler) { idleHandlers_.push_back(handler); }
void MessageLoop::RemoveIdleHandler(IdleHandler* handler) { Remove(idleHandlers_, handler); }

int MessageLoop::Run() {
    MSG message{};
    for (;;) {
        if (!::PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE)) RunIdleHandlers();
        BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) return static_cast<int>(message.wParam);
        if (got == -1) return -1;
        if (!PreTranslate(message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
}

// A filter or handler may remove itself or another one (a window closing)
// while the list is walked: each walk goes over a copy and skips the ones
// removed meanwhile.
bool MessageLoop::PreTranslate(MSG& message) {
    std::vector<MessageFilter*> filters = filters_;
    for (MessageFilter* filter : filters) {
        if (Contains(filters_, filter) && filter->PreTranslateMessage(message)) return true;
    }
    return false;
}

void MessageLoop::RunIdleHandlers() {
    std::vector<IdleHandler*> handlers = idleHandlers_;
    for (IdleHandler* handler : handlers) {
        if (Contains(idleHandlers_, handler)) handler->OnIdle();
    }
}

// The queue is emptied before each wait: a wait for input wakes only for
// messages that came after the queue was last looked at.
void WaitWhilePumping(HANDLE object, MessageFilter* filter) {
    std::optional<WPARAM> quit;
    do {
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                quit = message.wParam;
            } else if (!filter || !filter->PreTranslateMessage(message)) {
                ::TranslateMessage(&message);
                ::DispatchMessageW(&message);
            }
        }
    } while (::MsgWaitForMultipleObjects(1, &object, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0);
    if (quit) ::PostQuitMessage(static_cast<int>(*quit));
}

}  // namespace vx::win
