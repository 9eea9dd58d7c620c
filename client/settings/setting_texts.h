// The fixed texts the settings window shows for its buttons' results.
#pragma once

inline constexpr wchar_t kDriverLabelInstalled[] = L"当您不需要使用模式三时，就可以卸载它";
inline constexpr wchar_t kDriverLabelMissing[] = L"当您需要使用模式三时，就需要安装它";
inline constexpr wchar_t kDriverInstalled[] = L"虚拟网卡安装成功！";
inline constexpr wchar_t kDriverInstallFailed[] = L"虚拟网卡安装失败！";
inline constexpr wchar_t kDriverRemoved[] = L"虚拟网卡卸载完成！";
inline constexpr wchar_t kDriverRemoveFailed[] = L"虚拟网卡卸载失败！";
inline constexpr wchar_t kModeFourUnsupported[] = L"您的系统不支持模式四！";
inline constexpr wchar_t kCertificateInstalled[] = L"证书安装完成！";
inline constexpr wchar_t kCertificateInstallFailed[] = L"证书安装失败！";
inline constexpr wchar_t kCertificateDeleted[] = L"证书删除完成！";
inline constexpr wchar_t kCertificateDeleteFailed[] = L"证书删除失败！";
inline constexpr wchar_t kL2tpNotNeeded[] = L"您的模式二无需修复！";
inline constexpr wchar_t kL2tpRepaired[] = L"模式二修复完成，建议重启电脑后使用！";
// The registry value could not be written (the client is not elevated): saying "repaired" would be false.
inline constexpr wchar_t kL2tpRepairFailed[] = L"模式二修复失败，请以管理员身份运行后重试！";
// The repair script could not be written (a read-only program folder) or the console not started.
inline constexpr wchar_t kServiceRepairFailed[] = L"服务修复无法启动，请检查程序目录是否可写！";
inline constexpr wchar_t kDnsDone[] = L"DNS设置完成！";
// The DNS command was refused (a name or address that could break out of it) or could not be run.
inline constexpr wchar_t kDnsFailed[] = L"DNS设置失败！";
inline constexpr wchar_t kNoticeCaption[] = L"操作提示：";
// The options could not be written to config.ini (a data folder that cannot be written).
inline constexpr wchar_t kOptionsNotSaved[] = L"设置保存失败，请检查程序目录是否可写！";
