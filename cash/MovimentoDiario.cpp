/*
 * Collects the movement rows and folds them into the synthetic list in two passes: first
 * neighbouring rows with the same document, then the withdrawals unchanged at the end.
 */
#include "cash/MovimentoDiario.h"

void T_frmMovimentoDiarioCaixa::adicionar(Matriz m)
{
    m.Documento = m.Documento.left(10);
    m.Historico = m.Historico.left(40);
    Registros.push_back(std::move(m));
}

void T_frmMovimentoDiarioCaixa::SomarPorDocumento()
{
    RegistrosSum.clear();
    // Points into Registros, which must not grow while the loop runs.
    const Matriz* anterior = nullptr;
    Currency entrada, saida;
    for (const Matriz& m : Registros) {
        if (m.Origem == QLatin1String("DESPESA GERAL"))
            continue;
        // Only neighbours merge: A 10, A 5, B 7, A 1 gives A 15, B 7, A 1.
        if (anterior && m.Documento == anterior->Documento) {
            entrada += m.Entrada;
            saida += m.Saida;
        } else {
            if (anterior)
                RegistrosSum.push_back(
                    {{}, {}, anterior->Documento, anterior->Historico, entrada, saida, anterior->Origem, {}});
            entrada = m.Entrada;
            saida = m.Saida;
        }
        anterior = &m;
    }
    // The last run has no following row to push it.
    if (anterior)
        RegistrosSum.push_back(
            {{}, {}, anterior->Documento, anterior->Historico, entrada, saida, anterior->Origem, {}});
    for (const Matriz& m : Registros)
        if (m.Origem == QLatin1String("DESPESA GERAL"))
            RegistrosSum.push_back({{}, {}, m.Documento, m.Historico, m.Entrada, m.Saida, m.Origem, {}});
}
