// A system library loaded at run time and its functions looked up by name. The tunnel binds rasapi32
// and iphlpapi this way, so the client starts on systems where a library or a function is missing and
// reports the failure when the function is needed instead.
#pragma once

#include <windows.h>

class SystemLibrary
{
public:
    explicit SystemLibrary(const wchar_t* name) : module_(LoadLibraryW(name)) {}
    ~SystemLibrary()
    {
        if (module_) FreeLibrary(module_);
    }
    SystemLibrary(const SystemLibrary&) = delete;
    SystemLibrary& operator=(const SystemLibrary&) = delete;

    bool Loaded() const { return module_ != nullptr; }

    // The function `name` as a pointer of type F; null when the library or the function is missing.
    template <typename F>
    F Find(const char* name) const
    {
        if (!module_) return nullptr;
        return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module_, name)));
    }

private:
    HMODULE module_;
};
