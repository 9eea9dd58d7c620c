// The web pages the client opens in the browser or its embedded browser: promotion links ("tg.php"),
// the site pages ("/?p=help", "/?p=recharge", "/?p=usercenter&t=register|getpass") and the user pages
// ("client.php?p=user&t=xuqi|mobile|online&code=<AccessKey>", "client.php?p=index&t=fastright").
// Small HTML pages that show the account's real data; the online page can end one of its sessions and
// the mobile page can bind a number.
#pragma once

#include "form_fields.h"
#include "store.h"

#include <string>

namespace kavo::server {

struct PageAnswer
{
    int status = 200;
    std::string html;
    std::string redirect; // when set: a 302 to this address instead of a page
};

PageAnswer PromotionLink(const FormFields& query);
PageAnswer SitePage(const FormFields& query);
// form: the fields of a POST (empty for GET).
PageAnswer ClientPage(Store& store, const FormFields& query, const FormFields& form, bool isPost);

std::string HtmlEscape(const std::string& text);

} // namespace kavo::server
