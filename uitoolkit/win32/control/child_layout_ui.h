// CChildLayoutUI: a container whose content is built from another skin file, named by "xmlfile" and
// looked up like any skin file (resource folder or zip). The content is built when the control is
// initialised; a file that is missing or does not parse leaves the container empty.
#pragma once

#include "container_ui.h"

namespace ZelUI {

class CChildLayoutUI : public CContainerUI
{
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;

    void SetChildLayoutXML(LPCTSTR pXML);
    CUIString GetChildLayoutXML() const { return m_pstrXMLFile; }
    void Init() override;
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;

private:
    int EnclosingChildLayouts() const;

    CUIString m_pstrXMLFile;
};

} // namespace ZelUI
