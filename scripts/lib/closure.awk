# Reads `dpkg-query -W` lines (package, status, essential, priority, provides, pre-depends and depends,
# tab-separated) and prints the installed packages that every Debian has (Essential or Priority required)
# and those of the list in the file `roots`, with everything they need through Pre-Depends and Depends,
# one a line. Of alternatives the first installed one stands. Fails when a root is not installed.
BEGIN { FS = "\t" }

$2 == "installed" {
    installed[$1] = 1
    needs[$1] = $6
    if ($3 == "yes" || $4 == "required") queue[++tail] = $1
    n = split($5, provided, ",")
    for (i = 1; i <= n; i++) {
        name = bare(provided[i])
        if (name != "") provider[name] = $1
    }
}

END {
    while ((getline line < roots) > 0) {
        if (line == "") continue
        if (!(line in installed)) {
            print "check-setup: " line " is not installed; run scripts/setup" > "/dev/stderr"
            failed = 1
        }
        queue[++tail] = line
    }
    for (head = 1; head <= tail; head++) {
        p = queue[head]
        if (p in seen) continue
        seen[p] = 1
        print p
        n = split(needs[p], groups, ",")
        for (i = 1; i <= n; i++) {
            q = pick(groups[i])
            if (q != "" && !(q in seen)) queue[++tail] = q
        }
    }
    exit failed
}

# "libfoo1:any (>= 1.2)" -> "libfoo1"
function bare(dep) {
    sub(/\(.*$/, "", dep)
    gsub(/[ \t]/, "", dep)
    sub(/:.*$/, "", dep)
    return dep
}

function pick(group,    alternatives, n, i, name) {
    n = split(group, alternatives, "|")
    for (i = 1; i <= n; i++) {
        name = bare(alternatives[i])
        if (name in installed) return name
        if (name in provider) return provider[name]
    }
    return ""
}
