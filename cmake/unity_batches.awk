# Puts the sources of one target into unity batches (cmake/tolv.cmake,
# tolv_finish_target) so that no two sources of a batch define the same name
# at namespace scope: a name that is file-local (anonymous namespace, static)
# would be defined twice in the batch, or, worse, an overload from one source
# could be chosen over another's own function without a word from the
# compiler. A source whose macros or using-directives outlive it goes last in
# its batch, one such source per batch, except that the sources whose only
# leak is the same using-directives (test sources of one fixture namespace)
# may share a batch, at its end: what leaks from one is what the next asks
# for itself. A source that defines a macro before its last #include (a
# feature macro for a header) is compiled alone.
#
# Reads the names from the lines that start in the first column (our sources
# do not indent namespace members), the enumerators of unscoped enums and
# further declarators ("int a = 1, b = 2"). Usage:
#   awk -v size=8 -f unity_batches.awk <source>...
# prints one line per source: "<batch> <source>", batch -1: alone
# (-v list=1: "<source> <name>" for each name found instead).

function add(name) {
  if (name ~ /^[A-Za-z_][A-Za-z0-9_]*$/ && !(name in keywords)) names[name] = 1
}

# The name a declaration or definition starting in the first column defines,
# or "" (a member defined outside its class, a macro invocation, a forward
# declaration).
function declared(line,   head, n, parts) {
  gsub(/::/, ".", line)
  while (line ~ /<[^<>]*>/) sub(/<[^<>]*>/, "", line)
  if (line ~ /^(class|struct|union|enum)[^(=]*;[ \t]*$/ && line !~ /[{=]/) return ""
  head = line
  sub(/[(=[{;:].*$/, "", head)
  sub(/[ \t*&]+$/, "", head)
  n = split(head, parts, /[ \t*&]+/)
  if (n < 2) return ""
  if (parts[n] ~ /\./) return ""
  return parts[n]
}

function enumerators(text,   item) {
  sub(/^[^{]*\{/, "", text)
  gsub(/=[^,}]*/, "", text)
  while (match(text, /[A-Za-z_][A-Za-z0-9_]*/)) {
    add(substr(text, RSTART, RLENGTH))
    text = substr(text, RSTART + RLENGTH)
  }
}

function finish(file,   b, name, clash, placed) {
  if (file == "") return
  if (list) { for (name in names) print file, name; return }
  # What the source leaks: its using-directives, or itself when a macro
  # outlives it.
  leak = ""
  n = 0
  for (name in directives) used[++n] = name
  for (i = 2; i <= n; ++i) for (j = i; j > 1 && used[j - 1] > used[j]; --j) { t = used[j]; used[j] = used[j - 1]; used[j - 1] = t }
  for (i = 1; i <= n; ++i) leak = leak " " used[i]
  for (name in defines) leak = "file " file
  if (firstDefine && firstDefine < lastInclude) { print -1, file; return }
  placed = -1
  for (b = 0; b < batches && placed < 0; ++b) {
    if (count[b] >= size || (leak != "" && (b in leaks) && leaks[b] != leak)) continue
    clash = 0
    for (name in names) if ((b, name) in taken) { clash = 1; break }
    if (!clash) placed = b
  }
  if (placed < 0) placed = batches++
  for (name in names) taken[placed, name] = 1
  ++count[placed]
  if (leak != "") { leaks[placed] = leak; last[placed] = last[placed] file "\n" }
  else members[placed] = members[placed] file "\n"
}

BEGIN {
  split("return if else for while switch case do int void bool auto char float double long short " \
        "unsigned signed const constexpr static inline extern operator template typename class " \
        "struct enum union using namespace public private protected friend virtual override " \
        "final explicit default delete new sizeof alignas thread_local volatile mutable", k, " ")
  for (i in k) keywords[k[i]] = 1
  if (size < 1) size = 8
}

FNR == 1 {
  finish(file)
  file = FILENAME
  delete names; delete defines
  delete directives
  lastInclude = 0; firstDefine = 0; inEnum = 0; inDeclaration = 0
}

{
  line = $0
  # A line in the first column ends whatever the lines before began.
  if (line ~ /^[A-Za-z_#]/) { inEnum = 0; inDeclaration = 0 }
  if (inEnum) {
    enumerators("{" line)
    if (line ~ /}/) inEnum = 0
    next
  }
  if (inDeclaration) {
    # "    b = 2, c = 3;" after "constexpr int a = 1,"
    rest = line
    while (match(rest, /(^|,)[ \t]*[A-Za-z_][A-Za-z0-9_]*[ \t]*=[^=]/)) {
      piece = substr(rest, RSTART, RLENGTH)
      rest = substr(rest, RSTART + RLENGTH)
      match(piece, /[A-Za-z_][A-Za-z0-9_]*/)
      add(substr(piece, RSTART, RLENGTH))
    }
    if (line ~ /[;{}][ \t]*(\/\/.*)?$/) inDeclaration = 0
    next
  }
  if (line ~ /^#[ \t]*include/) { lastInclude = FNR; next }
  if (line ~ /^#[ \t]*define[ \t]/) {
    name = line; sub(/^#[ \t]*define[ \t]+/, "", name); sub(/[^A-Za-z0-9_].*$/, "", name)
    defines[name] = 1
    if (!firstDefine) firstDefine = FNR
    next
  }
  if (line ~ /^#[ \t]*undef[ \t]/) {
    name = line; sub(/^#[ \t]*undef[ \t]+/, "", name); sub(/[^A-Za-z0-9_].*$/, "", name)
    delete defines[name]
    next
  }
  if (line ~ /^using[ \t]+namespace[ \t]/) {
    name = line; sub(/^using[ \t]+namespace[ \t]+/, "", name); sub(/[ \t]*;.*$/, "", name)
    directives[name] = 1
    next
  }
  if (line ~ /^using[ \t]+[A-Za-z_][A-Za-z0-9_]*[ \t]*=/) {
    name = line; sub(/^using[ \t]+/, "", name); sub(/[ \t]*=.*$/, "", name); add(name)
    next
  }
  if (line !~ /^[A-Za-z_]/ || line ~ /^(namespace|using|template[ \t]*<[^>]*>[ \t]*$|public:|private:|protected:)/) next
  if (line ~ /^enum[ \t]/ && line !~ /^enum[ \t]+(class|struct)[ \t]/) {
    enumerators(line)
    if (line ~ /{/ && line !~ /}/) inEnum = 1
  }
  name = declared(line)
  if (name != "") add(name)
  # Further declarators on the line, and on the lines after it.
  if (line ~ /=/) {
    rest = line; sub(/^[^=]*=/, "", rest)
    while (match(rest, /,[ \t]*[A-Za-z_][A-Za-z0-9_]*[ \t]*=[^=]/)) {
      piece = substr(rest, RSTART, RLENGTH)
      rest = substr(rest, RSTART + RLENGTH)
      match(piece, /[A-Za-z_][A-Za-z0-9_]*/)
      add(substr(piece, RSTART, RLENGTH))
    }
    if (line !~ /[;{][ \t]*(\/\/.*)?$/) inDeclaration = 1
  }
}

END {
  finish(file)
  for (b = 0; b < batches; ++b) {
    n = split(members[b], sources, "\n")
    for (i = 1; i < n; ++i) print b, sources[i]
    n = split(last[b], sources, "\n")
    for (i = 1; i < n; ++i) print b, sources[i]
  }
}
