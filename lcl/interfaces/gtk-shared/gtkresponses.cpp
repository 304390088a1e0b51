#include "lcl/interfaces/gtk-shared/gtkresponses.h"

#include "lcl/dialogsupport/dialogvocabulary.h"

namespace {

// Response ids of the buttons GTK has no response of its own for. ALL and
// YESTOALL reuse the numbers of GTK_RESPONSE_APPLY and GTK_RESPONSE_ACCEPT.
constexpr gint GTK_RESPONSE_LCL_ALL = -10;
constexpr gint GTK_RESPONSE_LCL_YESTOALL = -3;
constexpr gint GTK_RESPONSE_LCL_RETRY = -12;
constexpr gint GTK_RESPONSE_LCL_IGNORE = -13;
constexpr gint GTK_RESPONSE_LCL_NOTOALL = -14;

const TIdTable<gint, idButtonOK, idButtonNoToAll> Responses = {{{
    GTK_RESPONSE_OK,
    GTK_RESPONSE_CANCEL,
    GTK_RESPONSE_HELP,
    GTK_RESPONSE_YES,
    GTK_RESPONSE_NO,
    GTK_RESPONSE_CLOSE,
    GTK_RESPONSE_REJECT,
    GTK_RESPONSE_LCL_RETRY,
    GTK_RESPONSE_LCL_IGNORE,
    GTK_RESPONSE_LCL_ALL,
    GTK_RESPONSE_LCL_YESTOALL,
    GTK_RESPONSE_LCL_NOTOALL,
}}};

}  // namespace

gint ResponseOfButton(int32_t id) { return Responses.Contains(id) ? Responses[id] : GTK_RESPONSE_NONE; }
