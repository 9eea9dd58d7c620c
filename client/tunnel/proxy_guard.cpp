#include "proxy_guard.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

ProxyGuard::ProxyGuard(ISystemProxy& proxy, std::wstring recordPath) : proxy_(proxy), recordPath_(std::move(recordPath))
{}

std::optional<ProxySettings> ProxyGuard::Recorded() const
{
    std::ifstream in(std::filesystem::path(recordPath_), std::ios::binary);
    return ParseProxyRecord(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

void ProxyGuard::DropRecord() const
{
    std::error_code ignored; // no record is as good as a dropped one
    std::filesystem::remove(std::filesystem::path(recordPath_), ignored);
}

bool ProxyGuard::Apply(const ProxySettings& settings)
{
    // A record already there holds the user's settings from before an earlier connection; keep it.
    if (!Recorded()) {
        const auto current = proxy_.Read();
        if (current && !PointsAtLocalClient(*current)) {
            std::ofstream out(std::filesystem::path(recordPath_), std::ios::binary | std::ios::trunc);
            out << SerializeProxyRecord(*current);
        }
    }
    return proxy_.Write(settings);
}

void ProxyGuard::Off()
{
    proxy_.Write(DirectForm());
    DropRecord();
}

bool ProxyGuard::RestoreAfterCrash()
{
    const auto recorded = Recorded();
    const auto current = proxy_.Read();
    bool restored = false;
    if (recorded && current && PointsAtLocalClient(*current)) restored = proxy_.Write(*recorded);
    DropRecord();
    return restored;
}
