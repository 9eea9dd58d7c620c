#include "proxy_guard.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace {

// A record is a few short lines; anything far larger is not ours and is not read into memory.
constexpr std::uintmax_t kRecordMost = 64 * 1024;

const wchar_t kDamagedRecord[] = L"代理设置记录已损坏，已改为直接连接。";

} // namespace

ProxyGuard::ProxyGuard(ISystemProxy& proxy, std::wstring recordPath, LogSink log)
    : proxy_(proxy), recordPath_(std::move(recordPath)), log_(std::move(log))
{}

void ProxyGuard::Log(const std::wstring& line) const
{
    if (log_) log_(line);
}

ProxyGuard::RecordState ProxyGuard::ReadRecord(ProxySettings& settings) const
{
    const std::filesystem::path path(recordPath_);
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return RecordState::Missing;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > kRecordMost) return RecordState::Damaged;
    std::ifstream in(path, std::ios::binary);
    const auto parsed =
        ParseProxyRecord(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    if (!parsed) return RecordState::Damaged;
    settings = *parsed;
    return RecordState::Readable;
}

std::optional<ProxySettings> ProxyGuard::Recorded() const
{
    ProxySettings settings;
    if (ReadRecord(settings) != RecordState::Readable) return std::nullopt;
    return settings;
}

void ProxyGuard::DropRecord() const
{
    std::error_code ignored; // no record is as good as a dropped one
    std::filesystem::remove(std::filesystem::path(recordPath_), ignored);
}

bool ProxyGuard::Apply(const ProxySettings& settings)
{
    // A record already there holds the user's settings from before an earlier connection; keep it.
    ProxySettings recorded;
    if (ReadRecord(recorded) != RecordState::Readable) {
        const auto current = proxy_.Read();
        if (current && !PointsAtLocalClient(*current)) {
            std::ofstream out(std::filesystem::path(recordPath_), std::ios::binary | std::ios::trunc);
            out << SerializeProxyRecord(*current);
        }
    }
    return proxy_.Write(settings);
}

void ProxyGuard::PutBack()
{
    ProxySettings recorded;
    const RecordState state = ReadRecord(recorded);
    if (state == RecordState::Damaged) Log(kDamagedRecord);
    proxy_.Write(state == RecordState::Readable ? recorded : DirectForm());
    DropRecord();
}

bool ProxyGuard::RestoreAfterCrash()
{
    ProxySettings recorded;
    const RecordState state = ReadRecord(recorded);
    const auto current = proxy_.Read();
    bool restored = false;
    if (state != RecordState::Missing && current && PointsAtLocalClient(*current)) {
        // A damaged record cannot say what the user had; direct is better than a port nobody serves.
        if (state == RecordState::Damaged) {
            Log(kDamagedRecord);
            proxy_.Write(DirectForm());
        } else {
            restored = proxy_.Write(recorded);
        }
    }
    DropRecord();
    return restored;
}
