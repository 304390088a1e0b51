// The one way the library connects to a toolkit signal: the handler runs
// inside GuardedCall, so an exception never unwinds through GTK's C frames.
#pragma once
#include <glib-object.h>

#include <type_traits>

#include "lcl/support/exceptionhandling.h"

namespace guarded_signal {

template <class F>
struct TTraits;
template <class R, class... A>
struct TTraits<R (*)(A...)> {
  using Result = R;
};

template <class R>
constexpr auto NoResult() {
  if constexpr (std::is_void_v<R>)
    return 0;
  else
    return R{};
}

template <auto Handler, auto OnFailure, class F = decltype(Handler)>
struct TThunk;
template <auto Handler, auto OnFailure, class R, class... A>
struct TThunk<Handler, OnFailure, R (*)(A...)> {
  static R Call(A... args) noexcept {
    if constexpr (std::is_void_v<R>) {
      GuardedCall([&] { Handler(args...); });
    } else {
      R result = static_cast<R>(OnFailure);
      GuardedCall([&] { result = Handler(args...); });
      return result;
    }
  }
};

}  // namespace guarded_signal

// Connects Handler, a function with the signal's own arguments (user data
// last). A handler that throws answers OnFailure to the toolkit: FALSE by
// default, so that the toolkit's own handling goes on.
template <auto Handler,
          auto OnFailure = guarded_signal::NoResult<typename guarded_signal::TTraits<decltype(Handler)>::Result>()>
gulong ConnectSignal(gpointer instance, const char* signal, gpointer data, GConnectFlags flags = GConnectFlags(0)) {
  return g_signal_connect_data(instance, signal, G_CALLBACK((&guarded_signal::TThunk<Handler, OnFailure>::Call)), data,
                               nullptr, flags);
}
