# The table of toolkits (toolkits.txt) as the shell scripts read it; source
# this file. toolkit_rows prints one line per row, its fields separated by
# tabs, "-" for none, in the columns' order: name title program desktops
# layers modules packages defines runtime e2e-asan test-modules bench plain
# debs depends.
TOOLKIT_TABLE=$(dirname "${BASH_SOURCE[0]}")/../toolkits.txt

toolkit_rows() {
  sed -e '/^#/d' -e '/^[[:space:]]*$/d' "$TOOLKIT_TABLE" |
    sed -e 's/[[:space:]]*|[[:space:]]*/\t/g' -e 's/^[[:space:]]*//' -e 's/[[:space:]]*$//'
}

# toolkit_column N: the Nth field (from 1) of every row.
toolkit_column() {
  toolkit_rows | cut -f"$1"
}
