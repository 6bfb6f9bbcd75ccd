#!/usr/bin/env bash
# The layers of the source tree, checked by reading the includes (run by CTest as tolv_camadas):
#  - a domain library (a subsystem folder's own *.h/*.cpp, core/, core/access/, devices/) includes no
#    screens, no widget library of the platform and no Qt Widgets header, and reads no glb_* global
#    (the globals are defined in core/Globals and read by screens and app/ only);
#  - core/ includes no subsystem, no session/ and no app/;
#  - a subsystem includes no other subsystem's screens (it calls that subsystem's Servicos.h);
#  - no library includes GoogleTest;
#  - no accented text in a QLatin1String (the sources are UTF-8).
# Prints each breach as file:line and fails when there is one.
set -u
cd "$(dirname "$0")/.."

subsistemas=(config products fiscal pos printing cash customers credit sales_documents invoices purchasing stock
    banking payables tax_files sales_reports analysis services fuel)
falhas=0
falha() { echo "$1"; falhas=$((falhas + 1)); }

# The sources: tracked files and new ones not yet added, never a build tree (ignored by git).
mapfile -t fontes < <(git ls-files -co --exclude-standard -- '*.h' '*.cpp')
daPasta() { # the sources directly in folder $1
    printf '%s\n' "${fontes[@]}" | grep -E "^$1/[^/]+$"
}
achados() { # grep -nE $1 over the files on stdin, as file:line
    xargs -r -d '\n' grep -snHE "$1" | cut -d: -f1,2
}

dominio=$(for d in core core/access devices "${subsistemas[@]}"; do daPasta "$d"; done)
while IFS= read -r fl; do falha "$fl (tela ou widget numa biblioteca de domínio)"; done < <(
    achados '#include *[<"]((.*/)?screens/|platform/(ui|report|testkit)/|Q(Widget|Dialog|LineEdit|MessageBox|Label|ComboBox|PushButton|Application|MainWindow|TableView|Menu)\b|QtWidgets)' <<<"$dominio")
while IFS= read -r fl; do falha "$fl (glb_ numa biblioteca de domínio)"; done < <(
    grep -vE '^core/(Globals\.|Sessao\.cpp|DataModules\.)' <<<"$dominio" | achados 'glb_')

alvos=$(IFS='|'; echo "${subsistemas[*]}|session|app")
while IFS= read -r fl; do falha "$fl (core/ depende de um subsistema)"; done < <(
    printf '%s\n' "${fontes[@]}" | grep -E '^core/' | grep -v '/tests/' | achados "#include *\"($alvos)/")

for s in "${subsistemas[@]}"; do
    outros=$(printf '%s\n' "${subsistemas[@]}" | grep -vx "$s" | paste -sd'|')
    while IFS= read -r fl; do falha "$fl (telas de outro subsistema)"; done < <(
        printf '%s\n' "${fontes[@]}" | grep -E "^$s/" | achados "#include *\"($outros)/screens/")
done

while IFS= read -r f; do
    falha "$f (GoogleTest fora dos testes)"
done < <(printf '%s\n' "${fontes[@]}" | grep -vE '^(bench|platform/testkit)/|/tests/' |
    xargs -r -d '\n' grep -slE '#include *<(gtest|gmock)/')

# QLatin1String reads its bytes as Latin-1 while the sources are UTF-8: an accented text never compares equal.
while IFS= read -r fl; do falha "$fl (texto acentuado em QLatin1String: use QStringLiteral)"; done < <(
    printf '%s\n' "${fontes[@]}" | LC_ALL=C achados 'QLatin1String(View)?\("[^"]*[^ -~"]')

if [ "$falhas" -gt 0 ]; then
    echo "$falhas quebra(s) das camadas"
    exit 1
fi
echo "camadas em ordem"
