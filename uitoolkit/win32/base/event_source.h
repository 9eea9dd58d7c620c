// CEventSource: a list of callbacks a control offers for one kind of happening (its notifications); each
// receives the record as a pointer. Delegates run in the order added; one that returns false stops the
// ones after it.
#pragma once

#include <functional>
#include <vector>

namespace ZelUI {

class CEventSource
{
public:
    typedef std::function<bool(void*)> Delegate;

    void operator+=(Delegate delegate) { m_delegates.push_back(std::move(delegate)); }
    bool IsEmpty() const { return m_delegates.empty(); }
    bool operator()(void* param)
    {
        for (size_t i = 0; i < m_delegates.size(); ++i)
            if (!m_delegates[i](param)) return false;
        return true;
    }

private:
    std::vector<Delegate> m_delegates;
};

} // namespace ZelUI
