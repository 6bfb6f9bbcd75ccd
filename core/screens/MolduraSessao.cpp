/*
 * Fills the frame of a text report from the session's globals and database, and shows finished
 * reports with the print options of this workstation.
 */
#include "core/screens/MolduraSessao.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/screens/ImpressaoEstacao.h"

report::Moldura molduraDaSessao(const QString& titulo, const QString& filial)
{
    report::Moldura m;
    // The trade name comes from glb_filial, the login branch, even when the filial argument names
    // another.
    m.fantasia = _dm()
                     .ConnecDm.scalar(QStringLiteral("select fantasia from filiais where codigofilial = :f"),
                                      {{QStringLiteral("f"), glb_filial}})
                     .toString();
    m.titulo = titulo;
    m.operador = glb_operador;
    m.filial = filial;
    m.agora = relogio::agora();
    m.rodapeTitulo = glb_titulo;
    m.rodapeVersao = glb_versao;
    return m;
}

void mostrarRelatorioDaEstacao(const report::TextReport& r, QWidget* parent)
{
    report::mostrarRelatorio(r, opcoesImpressaoDaEstacao(), parent);
}
