// Feeds arbitrary bytes to the catalogue reader: it either refuses them with
// ECatalogueError or answers, for every key, nothing or a non-empty valid
// UTF-8 text. Build with -DDT_BUILD_FUZZ=ON (clang), run as
//   build-fuzz/fuzz_catalogue -max_total_time=600 [corpus dir]
#include <glib.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "lcl/text/resstrings.h"
#include "lcl/text/translations.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const TMessageCatalogue catalogue(std::string_view(reinterpret_cast<const char*>(data), size));
    TranslateResourceStrings([&](const std::string& key) -> std::optional<std::string> {
      const std::optional<std::string> text = catalogue.Lookup(key);
      if (text && (text->empty() || !g_utf8_validate(text->data(), static_cast<gssize>(text->size()), nullptr)))
        std::abort();
      return std::nullopt;
    });
  } catch (const ECatalogueError&) {
  }
  return 0;
}
