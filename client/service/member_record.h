// MemberRecord: the logged-in account as the service described it in its login answer. The login window
// fills it and hands a copy to the main window. Texts are kept exactly as received (UTF-8 from the
// service); the passwords are in the ANSI code page.
#pragma once
#include <cstdint>
#include <string>

struct MemberRecord
{
    std::string AccessKey; // token sent as "AccessKey=" with later requests
    int32_t user_id = 0;
    std::string user_name;
    std::string user_endtime;
    int32_t conn_md5 = 0; // non-zero: tunnels get the password digest instead of the password
    std::string group_name;
    int32_t group_id = 0;     // membership level; 3 and above shows the coloured badge
    std::string password;     // the password as typed
    std::string password_md5; // lower-case hex MD5 of "zelwx" + password
    std::string radiusids;    // comma-separated node groups the account may use
    int32_t usecount = 0;
    std::string mobile; // empty when no phone is bound
};
