#include "end_request.h"

#include <windows.h>

namespace logger::testing {

void* deliver_console_event(void* process, unsigned long event) {
    const auto control_routine = reinterpret_cast<LPTHREAD_START_ROUTINE>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernelbase.dll"), "CtrlRoutine")));
    if (control_routine == nullptr)
        return nullptr;
    return CreateRemoteThread(process, nullptr, 0, control_routine,
                              reinterpret_cast<void*>(static_cast<DWORD_PTR>(event)), 0, nullptr);
}

void request_end_as_the_system_does() {
    CloseHandle(deliver_console_event(GetCurrentProcess(), CTRL_CLOSE_EVENT));
}

} // namespace logger::testing
