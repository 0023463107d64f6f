# Prints, one a line, the names of the programs a bash script calls: the first plain word of every simple
# command, outside comments, quotes, array literals and case patterns, and not a function of the script.
# Words after assignments, redirections and prefixes (exec, !, if, while, $SUDO, ...) count as the first.
# Here-documents are not read: the scripts have none.
{ text = text $0 "\n" }

END {
    depth = 1
    state[1] = "cmd"
    start = 1
    n = length(text)
    for (i = 1; i <= n; i++) {
        c = substr(text, i, 1)
        d = substr(text, i + 1, 1)
        s = state[depth]
        if (s == "sq") {
            if (c == "\047") depth--
            continue
        }
        if (s == "bq") {
            if (c == "`") depth--
            continue
        }
        if (s == "brace") {
            if (c == "}") depth--
            else if (c == "{") state[++depth] = "brace"
            continue
        }
        if (s == "dq") {
            if (c == "\\") i++
            else if (c == "\"") depth--
            else if (c == "$" && d == "(") { i++; enter() }
            else if (c == "$" && d == "{") { i++; state[++depth] = "brace" }
            else if (c == "`") state[++depth] = "bq"
            continue
        }
        # A command context ("cmd"), a subshell ("sub") or an array literal ("arr").
        if (c == "\\") {
            if (d == "\n") flush(); else word = word d
            i++
        } else if (c == "#" && word == "" && !quoted) {
            while (i < n && substr(text, i + 1, 1) != "\n") i++
        } else if (c == "\047") {
            quoted = 1; state[++depth] = "sq"
        } else if (c == "\"") {
            quoted = 1; state[++depth] = "dq"
        } else if (c == "`") {
            word = word "$"; state[++depth] = "bq"
        } else if (c == "$" && d == "(") {
            i++; word = word "$"; enter()
        } else if (c == "$" && d == "{") {
            i++; word = word "$"; state[++depth] = "brace"
        } else if ((c == "<" || c == ">") && d == "(") {
            i++; word = word "$"; enter()
        } else if (c == "(") {
            if (word ~ /=$/) { flush(); state[++depth] = "arr" }
            else if (word == "" && !quoted) { state[++depth] = "sub"; start = 1 }
            else { funcs[word] = 1; word = ""; quoted = 0; fundef = 1 }
        } else if (c == ")") {
            flush()
            if (s == "arr" || s == "sub") depth--
            else if (depth > 1) leave()
            else if (fundef) { fundef = 0; start = 1 }
            else { patterns = 0; start = 1 }
        } else if (c == " " || c == "\t") {
            flush()
        } else if (c == "\n") {
            flush(); if (s != "arr") start = 1
        } else if (c == ";") {
            flush(); start = 1
            if (d == ";") { i++; patterns = 1 }
        } else if (c == "|" || c == "&") {
            flush(); start = 1
            if (d == c) i++
        } else if (c == "<" || c == ">") {
            if (word ~ /^[0-9]+$/) word = ""
            flush()
            while (index("<>&|", substr(text, i + 1, 1)) > 0) i++
            redirect = 1
        } else {
            word = word c
        }
    }
    for (w in calls) if (!(w in funcs)) print w
}

# A command inside $( ), <( ) or >( ): the word around it waits.
function enter() {
    saved_word[depth] = word; saved_quoted[depth] = quoted; saved_start[depth] = start
    saved_redirect[depth] = redirect
    word = ""; quoted = 0; start = 1; redirect = 0
    state[++depth] = "cmd"
}

function leave() {
    depth--
    word = saved_word[depth]; quoted = saved_quoted[depth]; start = saved_start[depth]
    redirect = saved_redirect[depth]
}

function flush(    w, q) {
    w = word; q = quoted
    word = ""; quoted = 0
    if (w == "" && !q) return
    if (redirect) { redirect = 0; return }
    if (state[depth] == "arr") return
    if (w == "esac" && !q) { patterns = 0; start = 0; return }
    if (patterns) return
    if (!start) {
        if (casewait && w == "in") { casewait = 0; patterns = 1 }
        return
    }
    if (w ~ /^[A-Za-z_][A-Za-z0-9_]*(\[[^]]*\])?\+?=/) return
    if (q || w ~ /\$/) return
    if (w ~ /^(if|then|else|elif|while|until|do|!|exec|command|time|\{|\[\[)$/) return
    start = 0
    if (w == "case") casewait = 1
    if (w ~ /^(case|for|select|function|in|fi|done|esac|\})$/) return
    if (w ~ /^[A-Za-z0-9][A-Za-z0-9_.+-]*$/) calls[w] = 1
}
