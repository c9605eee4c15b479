# Makes faults from the lines a change added, for tools/mutate.sh --changed.
# Reads `git diff -U0`; writes one plant a line, tab-separated:
#   file  pattern  replacement  what it breaks
# Each added line that is code and occurs once in its file gives at most one
# plant: a comparison turned, && and || swapped, a constant nudged or a call
# dropped, the kinds taken in turn so that a change gets some of each. At most
# `max` plants are written, spread evenly over the change.

function trim(s) { sub(/^[ \t]+/, "", s); sub(/[ \t]+$/, "", s); return s }

function occurrences(file, text,    line, all, n, at) {
    all = ""
    while ((getline line < file) > 0) all = all line "\n"
    close(file)
    n = 0
    while ((at = index(all, text)) > 0) { n++; all = substr(all, at + length(text)) }
    return n
}

# Each returns the mutated line, or "" when the kind does not apply.
function turn_comparison(s,    ops, swap, i, best, at, op) {
    split(" <= | >= | == | != | < | > ", ops, "|")
    swap[" <= "] = " < "; swap[" >= "] = " > "; swap[" == "] = " != "
    swap[" != "] = " == "; swap[" < "] = " <= "; swap[" > "] = " >= "
    best = 0
    for (i = 1; i <= 6; i++) {
        at = index(s, ops[i])
        if (at > 0 && (best == 0 || at < best)) { best = at; op = ops[i] }
    }
    if (best == 0) return ""
    what = "comparison" op "turned"
    return substr(s, 1, best - 1) swap[op] substr(s, best + length(op))
}
function swap_logic(s,    at) {
    if ((at = index(s, " && ")) > 0) { what = "&& made ||"; return substr(s, 1, at - 1) " || " substr(s, at + 4) }
    if ((at = index(s, " || ")) > 0) { what = "|| made &&"; return substr(s, 1, at - 1) " && " substr(s, at + 4) }
    return ""
}
function nudge_constant(s,    padded, literal, start, value, suffix, nudged) {
    padded = " " s
    if (!match(padded, /[^A-Za-z0-9_.][0-9]+(\.[0-9]+)?f?/)) return ""
    start = RSTART + 1
    literal = substr(padded, start, RLENGTH - 1)
    suffix = ""
    if (literal ~ /f$/) { suffix = "f"; literal = substr(literal, 1, length(literal) - 1) }
    if (literal ~ /\./) nudged = sprintf("%.6g", literal * 1.25)
    else nudged = literal + 1
    if (nudged ~ /^[0-9]+$/ && literal ~ /\./) nudged = nudged ".0"
    what = "constant " literal suffix " made " nudged suffix
    return substr(padded, 2, start - 2) nudged suffix substr(padded, start + length(literal) + length(suffix))
}
function drop_call(s) {
    if (s !~ /^[A-Za-z_][A-Za-z0-9_:.>()\[\]-]*\(.*\);$/) return ""
    if (s ~ /^(return|if|for|while|switch|case|else|delete|throw|co_return|co_await|co_yield)[ (]/) return ""
    if (s ~ / = /) return ""
    what = "call dropped"
    return "(nothing)"
}

/^\+\+\+ / { file = substr($0, 7); next }
/^\+/ {
    code = trim(substr($0, 2))
    if (length(code) < 6 || code ~ /^(\/\/|\/\*|\*|#)/ || index(code, "\t") || index(code, " :: ")) next
    if (occurrences(file, code) != 1) next
    for (k = 0; k < 4; k++) {
        kind = (count + k) % 4
        what = ""
        if (kind == 0) made = turn_comparison(code)
        else if (kind == 1) made = swap_logic(code)
        else if (kind == 2) made = nudge_constant(code)
        else made = drop_call(code)
        if (made != "") break
    }
    if (made == "") next
    count++
    plant[count] = file "\t" code "\t" made "\tmade: " what " in " file
}
END {
    if (count <= max) { for (i = 1; i <= count; i++) print plant[i]; exit }
    for (i = 0; i < max; i++) print plant[int(i * count / max) + 1]
}
