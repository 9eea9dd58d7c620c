// Where the client keeps its files: everything lives beside the program, in the module folder and its
// "data" subfolder (settings, connection log, catalogue, proxy record, repair script, phone book). Every
// data file's path is built here and nowhere else. On Windows the module folder comes from
// GetModuleFileNameW and ends with a backslash; the host build, which runs the portable modules natively,
// takes the executable's folder from /proc/self/exe and uses "/".
#pragma once

#include <string>

// Folder of the running executable, with its trailing separator.
std::wstring GetModuleFolder();
// GetModuleFolder() followed by "data", without a trailing separator.
std::wstring GetDataFolder();
// The connection log, "conn.log" in the data folder.
std::wstring GetConnLogPath();
// The settings file, "config.ini" in the data folder.
std::wstring GetSettingsFilePath();
// The encrypted catalogue database, "info.db" in the data folder.
std::wstring GetCatalogueDbPath();
// The record of the user's own proxy while the Shadowsocks mode has replaced it, "proxy.record".
std::wstring GetProxyRecordPath();
// The rows the tunnel added to the routing table while connected, "routes.journal".
std::wstring GetRouteJournalPath();
// The helpers the client runs, by process id and start time, "helpers.record".
std::wstring GetHelperRecordPath();
// The service repair script the settings window writes and opens in a console, "open.cmd".
std::wstring GetRepairScriptPath();
