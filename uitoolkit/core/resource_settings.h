// ResourceSettings: the process-wide places skins and images are read from (resource path, resource zip
// by name or in memory, with an optional cached archive), and the lookup that turns a skin or image name
// into bytes. CPaintManagerUI's static resource operations are the public face of this object; it lives
// in portable code so the lookup rules are tested natively. Like the toolkit, it belongs to the UI thread.
#pragma once

#include "zip_archive.h"

#include <memory>
#include <string>
#include <vector>

namespace ZelUI {

class ResourceSettings
{
public:
    static ResourceSettings& Instance();

    void SetInstancePath(const std::wstring& path) { m_instancePath = path; }
    const std::wstring& GetInstancePath() const { return m_instancePath; }
    // A backslash is appended unless the path already ends in "\\" or "/".
    void SetResourcePath(const wchar_t* path);
    const std::wstring& GetResourcePath() const { return m_resourcePath; }

    void SetResourceZip(const wchar_t* name, bool cached);
    void SetResourceZip(const void* data, size_t size);
    const std::wstring& GetResourceZip() const { return m_zipName; }
    bool IsCachedResourceZip() const { return m_zipCached; }
    const ZipArchive* GetResourceZipHandle() const { return m_cachedZip.get(); }

    // Markup lookup: a full path as given, else the resource path plus the name, or the entry of that name
    // in the resource zip. Returns nullptr or the load error message.
    const wchar_t* ReadMarkupSource(const std::wstring& name, bool fullPath, size_t limit,
                                    std::vector<unsigned char>& bytes) const;
    // Image lookup without a resource type: the resource path or zip as for markup, then the name as a
    // path of its own when that found nothing.
    bool ReadImageSource(const std::wstring& name, size_t limit, std::vector<unsigned char>& bytes) const;

    // Closes a cached archive and forgets the zip (program end).
    void Term();

private:
    const wchar_t* ReadZipEntry(const std::wstring& name, size_t limit, std::vector<unsigned char>& bytes) const;

    std::wstring m_instancePath;
    std::wstring m_resourcePath;
    std::wstring m_zipName;
    bool m_zipCached = false;
    std::unique_ptr<ZipArchive> m_cachedZip;
};

} // namespace ZelUI
