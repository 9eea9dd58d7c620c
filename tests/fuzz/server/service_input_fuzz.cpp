// Everything the service reads from outside before it reaches the store: request bodies and queries,
// the login JSON (through the log masking), fault rules, catalogue files and serve's configuration file.
// None may crash or hang.
#include "catalogue_json.h"
#include "fault_injection.h"
#include "form_fields.h"
#include "json_answer.h"
#include "request_log.h"
#include "serve_settings.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace kavo::server;
    const std::string text(reinterpret_cast<const char*>(data), size);

    const FormFields fields = FormFields::Parse(text);
    for (const auto& [name, value] : fields.Pairs()) {
        ClientTextToUtf8(value);
        ParseId(value);
        PercentDecode(value);
    }
    QueryOf(text);
    MaskSecrets(text);
    FormatRequestLogLine({"127.0.0.1:1", "127.0.0.1", "POST", text, text, 200, 1});

    std::vector<FaultRule> rules;
    std::string error;
    if (ParseFaultRules(text, rules, error)) FormatFaultRules(rules);

    std::vector<std::pair<std::string, std::string>> settings;
    ParseSettingsFile(text, settings, error);

    Json::Value json;
    Catalogue catalogue;
    if (ParseJson(text, json) && CatalogueFromJson(json, catalogue, error)) CatalogueToJson(catalogue);
    return 0;
}
