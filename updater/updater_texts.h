// Every text the updater shows, in one place (UTF-8). The window converts them to UTF-16; the portable
// worker builds its progress lines from them, so tests compare against the same words users see.
#pragma once

namespace kavo::updater::texts {

inline constexpr char kTitleSuffix[] = "在线升级"; // after the product name
inline constexpr char kDownloading[] = "正在下载升级包，已下载：%s/%s";
inline constexpr char kInstalling[] = "正在升级软件...";
inline constexpr char kUpgraded[] = "软件已经完成升级！";
inline constexpr char kUpgradeFailed[] = "升级软件失败！";

inline constexpr char kButtonCancel[] = "取 消";
inline constexpr char kButtonClose[] = "关 闭";
inline constexpr char kButtonRunClient[] = "运行加速器";
inline constexpr char kButtonRetry[] = "重新升级";

inline constexpr char kCaptionError[] = "错误提示";
inline constexpr char kCaptionReminder[] = "温馨提示";
inline constexpr char kStartFailed[] = "启动更新时出错！请检查网络后重试！";
inline constexpr char kDownloadFailed[] = "下载文件时出错！请检查网络后重试！";
inline constexpr char kCannotOpenPackage[] = "打开文件时出错！";
inline constexpr char kCannotReadPackage[] = "获取压缩包信息时出错！";
inline constexpr char kFolderUnusable[] = "解压文件夹可能不存在！";
inline constexpr char kClientRunning[] = "检测到软件正在运行，是否强制关闭软件后继续！";
inline constexpr char kReallyQuit[] = "正在升级软件，确定退出吗？";

} // namespace kavo::updater::texts
