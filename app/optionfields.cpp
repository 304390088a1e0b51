/*
 * Turns the texts typed in the option fields into dialog options and back. ReadOptionFields calls
 * ReadFields, whose steps each fill a part of one shared TMsgDlgOptions; what has been filled so
 * far is checked after each step, so the first fault ends the reading and is tied to its field.
 * Button names pass through NamedButton and ButtonOfName, which compare folded forms.
 * FieldsOfOptions goes the other way and writes button names with ButtonFieldName, one of the two
 * spellings ButtonOfName accepts.
 */
#include "app/optionfields.h"

#include <glib.h>

#include <functional>
#include <memory>

#include "app/dialogtestform.h"
#include "lcl/dialogsupport/countdown.h"
#include "lcl/support/ownedhandle.h"

namespace {

// The result is a view into the caller's text, which must outlive it. Only ASCII white space is
// cut, and a text of nothing else gives an empty view.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && g_ascii_isspace(s.front())) s.remove_prefix(1);
  while (!s.empty() && g_ascii_isspace(s.back())) s.remove_suffix(1);
  return s;
}

// Names compared as a reader compares them: any case, composed alike.
std::string Folded(std::string_view name) {
  const TUtf8Text valid{std::string(name)};
  // Normalizing makes a letter typed with a separate combining accent equal to its
  // single-character form. GLib answers null for invalid UTF-8, and the casefold below needs a
  // string, hence its fallback to an empty one.
  const TGCharPtr normal(g_utf8_normalize(valid.str().c_str(), -1, G_NORMALIZE_DEFAULT));
  const TGCharPtr folded(g_utf8_casefold(normal ? normal.get() : "", -1));
  return folded.get();
}

std::string Quoted(std::string_view typed) { return "\"" + TUtf8Text(std::string(typed)).str() + "\""; }

std::string AcceptedNames() {
  std::string names;
  for (TMsgDlgBtn b : BtnList) names += (names.empty() ? "" : ", ") + ButtonFieldName(b);
  return names;
}

// Field may be set while Text is empty: a step that read well still says which field it was, so
// that ReadFields can blame that field when the option does not fit the dialog.
struct TOptionProblem {
  TOptionField Field = TOptionField::NoField;
  std::string Text;  // empty: none
};

// A field naming a button: none when it is empty; a problem when it names
// no button.
struct TNamedButton {
  std::optional<TMsgDlgBtn> Button;
  std::string Problem;
};

// A blank field gives neither a button nor a problem, so callers must test both: no problem does
// not mean that a button was named.
TNamedButton NamedButton(const std::string& typed, const char* what) {
  if (Trimmed(typed).empty()) return {};
  if (const std::optional<TMsgDlgBtn> b = ButtonOfName(typed)) return {b, ""};
  return {std::nullopt, "unknown button " + Quoted(typed) + " for " + what + "; accepted: " + AcceptedNames()};
}

// Reads options.TimeoutButton, so the step that fills it has to run first.
std::string ReadTimeout(const TOptionFields& fields, TMsgDlgOptions& options) {
  const std::string seconds(Trimmed(fields.TimeoutSeconds));
  if (seconds.empty()) {
    if (options.TimeoutButton) return "the timeout's button needs a timeout in seconds";
    return "";
  }
  guint64 n = 0;
  // GLib's parser refuses signs, surrounding blanks and trailing characters, which is why it gets
  // the trimmed text: " 30 " gives 30, while "0", "+5" and "1.5" are problems. The message quotes
  // the text as typed.
  if (!g_ascii_string_to_unsigned(seconds.c_str(), 10, 1, MaxTimeoutSeconds, &n, nullptr))
    return "the timeout " + Quoted(fields.TimeoutSeconds) + " is not a whole number of seconds from 1 to " +
           std::to_string(MaxTimeoutSeconds);
  options.TimeoutSeconds = static_cast<int>(n);
  return "";
}

// The labels kept per button, and the one in the label field when it
// names no button yet.
TOptionProblem ReadLabels(const TOptionFields& fields, const TButtonLabels& labels, TMsgDlgOptions& options) {
  options.Labels = labels;
  // With no label typed, the button name beside it is not looked at, so even an unknown name there
  // is no problem.
  if (fields.Label.empty()) return {};
  const TNamedButton named = NamedButton(fields.LabelButton, "the label");
  if (!named.Problem.empty()) return {TOptionField::LabelButton, named.Problem};
  if (!named.Button)
    return {TOptionField::LabelButton,
            "the label " + Quoted(fields.Label) + " names no button: type the button's name before it"};
  // The typed label takes precedence over the one kept for the same button; the others stay as
  // they were kept.
  options.Labels.at(static_cast<size_t>(*named.Button)) = TUtf8Text(fields.Label);
  return {TOptionField::Label, ""};
}

TOptionProblem ReadButton(const std::string& typed, const char* what, TOptionField field,
                          std::optional<TMsgDlgBtn>& into) {
  const TNamedButton named = NamedButton(typed, what);
  // A blank or unknown name clears the option rather than leaving an earlier value in it.
  into = named.Button;
  return {field, named.Problem};
}

TOptionProblem ReadCheckBox(const TOptionFields& fields, TMsgDlgOptions& o) {
  if (fields.CheckBox.empty()) {
    // A tick without a caption is reported, since without a caption no check box state is made and
    // the tick would be lost.
    if (fields.Checked)
      return {TOptionField::Checked, "the check box is ticked but has no caption: type one, or untick it"};
    return {};
  }
  o.CheckBoxCaption = TUtf8Text(fields.CheckBox);
  o.CheckBoxChecked = std::make_shared<bool>(fields.Checked);
  return {TOptionField::CheckBox, ""};
}

// Field by field in the window's order: the first problem is that of the
// field it was found with, whether the field's text does not read or the
// option it gives does not fit the dialog.
TOptionProblem ReadFields(const TOptionFields& fields, const TButtonLabels& labels, TMsgDlgButtons shown,
                          TMsgDlgOptions& o) {
  // The timeout's button is read before its seconds: in the other order ReadTimeout would not yet
  // see the button and would miss one typed without a timeout.
  const std::function<TOptionProblem()> steps[] = {
      [&] { return ReadLabels(fields, labels, o); },
      [&] { return ReadButton(fields.DefaultButton, "the default", TOptionField::Default, o.DefaultButton); },
      [&] { return ReadButton(fields.EscapeButton, "the escape", TOptionField::Escape, o.EscapeButton); },
      [&] { return ReadButton(fields.TimeoutButton, "the timeout", TOptionField::TimeoutButton, o.TimeoutButton); },
      [&] {
        return TOptionProblem{TOptionField::Timeout, ReadTimeout(fields, o)};
      },
      [&] {
        if (!fields.Details.empty()) o.Details = TUtf8Text(fields.Details);
        return TOptionProblem{};
      },
      [&] { return ReadCheckBox(fields, o); },
  };
  for (const auto& step : steps) {
    TOptionProblem p = step();
    // The step's own problem comes first; only a step that read well has the options so far
    // checked against the buttons shown. Later fields are still unread at this point, so a problem
    // here comes from this step or an earlier one.
    if (p.Text.empty()) p.Text = DialogOptionsProblem(shown, o);
    if (!p.Text.empty()) return p;
  }
  return {};
}

}  // namespace

std::optional<TMsgDlgBtn> ButtonOfName(std::string_view typed) {
  const std::string name = Folded(Trimmed(typed));
  if (name.empty()) return std::nullopt;
  // Either the standard name or the window's caption will do. Should two buttons share a spelling,
  // the earlier one in BtnList wins.
  for (TMsgDlgBtn b : BtnList)
    if (name == Folded(StandardButton(b).Name) || name == Folded(ButtonFieldName(b))) return b;
  return std::nullopt;
}

std::string ButtonFieldName(TMsgDlgBtn button) { return ButtonItemCaption(button); }

TOptionsReading ReadOptionFields(const TOptionFields& fields, const TButtonLabels& labels, TMsgDlgButtons shown) {
  TOptionsReading r;
  const TOptionProblem problem = ReadFields(fields, labels, shown, r.Options);
  if (problem.Text.empty()) return r;
  r.Problem = problem.Text;
  r.ProblemField = problem.Field;
  // A problem stops the steps midway and leaves the options half filled, so they are reset before
  // the caller sees them.
  r.Options = TMsgDlgOptions{};
  return r;
}

TOptionFields FieldsOfOptions(const TMsgDlgOptions& options) {
  TOptionFields f;
  const auto name = [](const std::optional<TMsgDlgBtn>& b) { return b ? ButtonFieldName(*b) : std::string(); };
  f.DefaultButton = name(options.DefaultButton);
  f.EscapeButton = name(options.EscapeButton);
  f.TimeoutButton = name(options.TimeoutButton);
  // No timeout leaves the field empty, because ReadTimeout would refuse a typed "0".
  if (options.TimeoutSeconds > 0) f.TimeoutSeconds = std::to_string(options.TimeoutSeconds);
  f.Details = options.Details.value_or(TUtf8Text()).str();
  f.CheckBox = options.CheckBoxCaption.value_or(TUtf8Text()).str();
  f.Checked = InitiallyChecked(options);
  return f;
}
