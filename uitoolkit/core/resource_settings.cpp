/*
 * Keeps one process-wide set of resource locations, reached through Instance, and answers reads by
 * name from them. The zip name decides where lookups go. An empty name means loose files under the
 * resource path. Otherwise names are entries of a zip, read either from the cached archive or from
 * an archive opened afresh for each read when caching is off. The memory archive is marked by a
 * reserved zip name and is always cached.
 */
#include "resource_settings.h"

#include "read_whole_file.h"

namespace ZelUI {

namespace {
// Reserved zip name that marks the archive opened from memory.
const wchar_t kMemoryZipName[] = L"membuffer";
}

ResourceSettings& ResourceSettings::Instance()
{
    // Function-local static, built on the first call and shared by every caller after that.
    static ResourceSettings settings;
    return settings;
}

void ResourceSettings::SetResourcePath(const wchar_t* path)
{
    m_resourcePath = path ? path : L"";
    // Example: "skins" becomes "skins\\". An empty path stays empty, so names are then used
    // exactly as given.
    if (!m_resourcePath.empty() && m_resourcePath.back() != L'\\' && m_resourcePath.back() != L'/')
        m_resourcePath += L'\\';
}

void ResourceSettings::SetResourceZip(const wchar_t* name, bool cached)
{
    const std::wstring zipName = name ? name : L"";
    // Repeating the current name and caching mode changes nothing, so an open cached archive is
    // not reopened.
    if (zipName == m_zipName && cached == m_zipCached) return;
    // The old archive is released first. When caching is off or the name is empty, m_cachedZip
    // stays null, and ReadZipEntry opens the file on each read.
    m_cachedZip.reset();
    m_zipName = zipName;
    m_zipCached = cached;
    // Opened against the resource path as it is now; a later SetResourcePath does not move it. If
    // the open fails, m_cachedZip stays null and reads report "Error opening zip file".
    if (cached && !zipName.empty()) m_cachedZip = ZipArchive::OpenFile(m_resourcePath + zipName);
}

void ResourceSettings::SetResourceZip(const void* data, size_t size)
{
    // The first memory archive stays until the zip is set again by name: windows created later with the
    // same embedded skin must not replace the archive their predecessors still read images from.
    if (m_zipName == kMemoryZipName) return;
    m_cachedZip.reset();
    m_zipName = kMemoryZipName;
    // Must be true, otherwise ReadZipEntry would try to open a file named by the reserved name.
    m_zipCached = true;
    m_cachedZip = ZipArchive::OpenMemory(data, size);
}

void ResourceSettings::Term()
{
    m_cachedZip.reset();
    m_zipName.clear();
    m_zipCached = false;
}

const wchar_t* ResourceSettings::ReadZipEntry(const std::wstring& name, size_t limit,
                                              std::vector<unsigned char>& bytes) const
{
    std::unique_ptr<ZipArchive> opened;
    const ZipArchive* archive = m_cachedZip.get();
    // An uncached zip is opened for this one read and closed when opened goes out of scope on
    // return.
    if (!m_zipCached) {
        opened = ZipArchive::OpenFile(m_resourcePath + m_zipName);
        archive = opened.get();
    }
    if (archive == nullptr) return L"Error opening zip file";
    return ZipArchive::StatusMessage(archive->ReadEntry(name, limit, bytes));
}

const wchar_t* ResourceSettings::ReadMarkupSource(const std::wstring& name, bool fullPath, size_t limit,
                                                  std::vector<unsigned char>& bytes) const
{
    if (fullPath) return ReadWholeFile(name, limit, bytes);
    // An empty zip name means no zip is in use, so the name is read relative to the resource path.
    if (m_zipName.empty()) return ReadWholeFile(m_resourcePath + name, limit, bytes);
    return ReadZipEntry(name, limit, bytes);
}

bool ResourceSettings::ReadImageSource(const std::wstring& name, size_t limit, std::vector<unsigned char>& bytes) const
{
    // The resource path or zip is tried first. Only when that fails is the name read as a path of
    // its own, and bytes then hold the second attempt's result.
    if (ReadMarkupSource(name, false, limit, bytes) == nullptr) return true;
    return ReadWholeFile(name, limit, bytes) == nullptr;
}

} // namespace ZelUI
