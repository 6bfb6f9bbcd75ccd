#!/usr/bin/env bash
# The layers of the source tree, checked by reading the includes (run by CTest as tolv_camadas):
#  - a domain library (a subsystem folder's own *.h/*.cpp, core/, core/access/, devices/) includes no
#    screens, no widget library of the platform and no Qt Widgets header, and reads no glb_* global
#    (the globals are defined in core/Globals and read by screens and app/ only);
#  - core/ includes no subsystem, no session/ and no app/;
#  - a subsystem includes no other subsystem's screens (it calls that subsystem's Servicos.h);
#  - no library includes GoogleTest.
# Prints each breach as file:line and fails when there is one.
set -u
cd "$(dirname "$0")/.."

subsistemas=(config products fiscal pos printing cash customers credit sales_documents invoices purchasing stock
    banking payables tax_files sales_reports analysis services fuel)
falhas=0
falha() { echo "$1"; falhas=$((falhas + 1)); }

arquivos_dominio() {
    for d in core core/access devices "${subsistemas[@]}"; do
        [ -d "$d" ] && find "$d" -maxdepth 1 -type f \( -name '*.h' -o -name '*.cpp' \)
    done
}

while IFS= read -r f; do
    while IFS= read -r l; do falha "$f:$l (tela ou widget numa biblioteca de domínio)"; done < <(
        grep -nE '#include *[<"]((.*/)?screens/|platform/(ui|report|testkit)/|Q(Widget|Dialog|LineEdit|MessageBox|Label|ComboBox|PushButton|Application|MainWindow|TableView|Menu)\b|QtWidgets)' "$f" | cut -d: -f1)
    case "$f" in core/Globals.*|core/Sessao.cpp|core/DataModules.*) continue ;; esac
    while IFS= read -r l; do falha "$f:$l (glb_ numa biblioteca de domínio)"; done < <(grep -n 'glb_' "$f" | cut -d: -f1)
done < <(arquivos_dominio)

alvos=$(IFS='|'; echo "${subsistemas[*]}|session|app")
while IFS= read -r f; do
    while IFS= read -r l; do falha "$f:$l (core/ depende de um subsistema)"; done < <(
        grep -nE "#include *\"($alvos)/" "$f" | cut -d: -f1)
done < <(find core -path '*/tests' -prune -o -type f \( -name '*.h' -o -name '*.cpp' \) -print)

for s in "${subsistemas[@]}"; do
    [ -d "$s" ] || continue
    outros=$(printf '%s\n' "${subsistemas[@]}" | grep -vx "$s" | paste -sd'|')
    while IFS= read -r f; do
        while IFS= read -r l; do falha "$f:$l (telas de outro subsistema)"; done < <(
            grep -nE "#include *\"($outros)/screens/" "$f" | cut -d: -f1)
    done < <(find "$s" -type f \( -name '*.h' -o -name '*.cpp' \))
done

while IFS= read -r f; do
    falha "$f (GoogleTest fora dos testes)"
done < <(grep -rlE '#include *<(gtest|gmock)/' --include='*.h' --include='*.cpp' . |
    grep -vE '^\./(build|\.run|bench)/|/tests/|^\./platform/testkit/')

if [ "$falhas" -gt 0 ]; then
    echo "$falhas quebra(s) das camadas"
    exit 1
fi
echo "camadas em ordem"
