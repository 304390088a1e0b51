#!/usr/bin/python3
"""Writes the manual page dialogtest(1) from the program's own --help, so the
two never say different things: the summary becomes the description, each
option an entry, and the paragraphs after the options their own sections.

    manpage.py PROGRAM VERSION OUTPUT [TOOLKIT_PROGRAM...]    (OUTPUT "-": standard output)

With the toolkits' programs given, an option that not all of them take is
marked with the toolkits that do (the toolkit's own options, such as GTK's
--display), and one that PROGRAM does not list is added from the program
that does; the manual then holds for whichever toolkits are installed.
"""

import os
import re
import subprocess
import sys

COMMAND = "dialogtest"
# Paragraphs of the help that open a section of their own, by their first word(s).
SECTIONS = [("Exit status:", "EXIT STATUS"), ("Toolkits installed:", "TOOLKITS"), ("Examples:", "EXAMPLES")]


def run(program, option):
    """What the program prints for the option, in English and with no display needed."""
    env = {k: v for k, v in os.environ.items() if k not in ("LANGUAGE", "LANG", "DISPLAY", "WAYLAND_DISPLAY")}
    env.update({"LC_ALL": "C.UTF-8", "ASAN_OPTIONS": "detect_leaks=0"})
    done = subprocess.run([program, option], env=env, capture_output=True, text=True, check=True)
    return done.stdout


def help_text(program):
    return run(program, "--help")


OPTION_LINE = re.compile(r"\s+(?:(-\w), )?(--[\w-]+)(?:=(\S+))?\s{2,}(.*)")


def option_lines(help):
    """{option name: its line} of every option the help lists."""
    return {m.group(2): line for line in help.splitlines() if (m := OPTION_LINE.match(line))}


def toolkit_options(programs):
    """{option: its line and the toolkits that take it} for the options not
    every toolkit's program takes; the toolkit's title is what --version
    names in parentheses."""
    taken = {}
    for program in programs:
        title = re.search(r"\((.*)\)", run(program, "--version")).group(1)
        for name, line in option_lines(help_text(program)).items():
            taken.setdefault(name, (line, []))[1].append(title)
    return {name: (line, titles) for name, (line, titles) in taken.items() if len(titles) < len(programs)}


def roff(text):
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return re.sub(r"^([.'])", r"\\&\1", text, flags=re.M)


def roff_paragraph(block):
    """A paragraph of the help: a list of statements, one per line, keeps its
    lines; prose the help wrapped at its width flows, for man to fill."""
    lines = block.splitlines()
    if all(line.rstrip().endswith((".", ":")) for line in lines):
        return "\n.br\n".join(roff(line) for line in lines)
    return roff(" ".join(" ".join(lines).split()))


def paragraphs(text):
    return [p for p in re.split(r"\n\s*\n", text.strip("\n")) if p.strip()]


def option_entry(line, only=None):
    """'  --type=TYPE     Dialog type: ...' as a tagged paragraph; `only`
    names the toolkits that take it, where not all do."""
    m = OPTION_LINE.match(line)
    if not m:
        raise SystemExit(f"manpage.py: not an option line: {line!r}")
    short, name, value, what = m.groups()
    tag = (f"\\fB{roff(short)}\\fR, " if short else "") + f"\\fB{roff(name)}\\fR"
    if value:
        tag += f"=\\fI{roff(value)}\\fR"
    if only:
        what += f" (only {', '.join(only)})"
    return f".TP\n{tag}\n{roff(what)}\n"


def man_page(help, version, only={}):
    blocks = paragraphs(help)
    # Usage, the summary, then one block per option group, then the rest.
    if not blocks[0].startswith("Usage:"):
        raise SystemExit("manpage.py: the help does not start with its usage")
    summary = blocks[1]
    options, rest = [], []
    for block in blocks[2:]:
        head, _, body = block.partition("\n")
        if head.endswith("Options:") and body:
            options.append((head, body))
        else:
            rest.append(block)
    out = [f'.TH {COMMAND.upper()} 1 "" "{COMMAND} {version}" "User Commands"\n',
           ".SH NAME\n", f"{COMMAND} \\- compose a message dialog and see it drawn two ways\n",
           ".SH SYNOPSIS\n", f"\\fB{COMMAND}\\fR [\\fIOPTION\\fR...]\n",
           ".SH DESCRIPTION\n", roff(" ".join(summary.split())) + "\n"]
    sections = []
    for block in rest:
        title = next((t for start, t in SECTIONS if block.startswith(start)), None)
        if title is None:
            out.append(".PP\n" + roff_paragraph(block) + "\n")
        else:
            sections.append((title, block))
    out.append(".SH OPTIONS\n")
    listed = option_lines(help)
    for head, body in options:
        out.append(f".SS {roff(head.rstrip(':'))}\n")
        out.extend(option_entry(line, only.get(OPTION_LINE.match(line).group(2), (None, None))[1])
                   for line in body.splitlines())
        # The other toolkits' own help options beside this one's.
        if head == "Help Options:":
            out.extend(option_entry(line, titles) for name, (line, titles) in only.items()
                       if name not in listed and name.startswith("--help"))
    for title, block in sections:
        out.append(f".SH {title}\n")
        if title == "EXAMPLES":
            for command, what in re.findall(r"^  (\S.*)\n      (.*)$", block, flags=re.M):
                out.append(f".PP\n{roff(what)}\n.PP\n.RS 4\n.EX\n{roff(command)}\n.EE\n.RE\n")
        else:
            head, _, body = block.partition(":")
            if only and head == "Toolkits installed":
                # The manual is installed with the command, whichever toolkits are.
                head, body = "Toolkits", body.replace(".", "; dialogtest --help lists those installed.", 1)
            out.append(".PP\n" + roff((head + ":" + body).strip()) + "\n")
    return "".join(out)


def main():
    program, version, output, *toolkit_programs = sys.argv[1:]
    page = man_page(help_text(program), version, toolkit_options(toolkit_programs) if toolkit_programs else {})
    if output == "-":
        sys.stdout.write(page)
    else:
        with open(output, "w") as f:
            f.write(page)


if __name__ == "__main__":
    main()
