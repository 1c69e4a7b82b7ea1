#pragma once
// The message loop of a user-interface thread. Message filters see every
// message before it is translated and dispatched (a modeless dialog's keyboard
// handling, accelerators); idle handlers run whenever the queue runs empty.
#include <windows.h>

#include <vector>

namespace vx::win {

class MessageFilter {
public:
    // True when the message has been dealt with and is not to be dispatched.
    virtual bool PreTranslateMessage(MSG& message) = 0;

protected:
    ~MessageFilter() = default;
};

class IdleHandler {
public:
    virtual void OnIdle() = 0;

protected:
    ~IdleHandler() = default;
};

class MessageLoop {
public:
    void AddMessageFilter(MessageFilter* filter);
    void RemoveMessageFilter(MessageFilter* filter);
    void AddIdleHandler(IdleHandler* handler);
    void RemoveIdleHandler(IdleHandler* handler);

    // Runs until WM_QUIT and answers its exit code. Filters are asked in the
    // order they were added; the first that takes a message ends its way.
    int Run();

private:
    bool PreTranslate(MSG& message);
    void RunIdleHandlers();

    std::vector<MessageFilter*> filters_;
    std::vector<IdleHandler*> idleHandlers_;
};

// Returns once the object is signalled, answering this thread's messages
// meanwhile so that its windows stay live; each message is offered to the
// filter first, when there is one. A quit request met on the way is posted
// again when the wait is over, for the thread's own loop to see.
void WaitWhilePumping(HANDLE object, MessageFilter* filter = nullptr);

}  // namespace vx::win
