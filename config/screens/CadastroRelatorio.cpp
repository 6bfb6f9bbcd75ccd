/*
 * Fills a register's printed list from the logged-in globals and the kept rows. A caller first
 * builds the frame with quadroListaFilial, hands it with the rows and a row printer to
 * montarRelatorioLista, and asks opcoesImpressaoEstacao how this workstation prints. The queries
 * behind the frame and the print options let DbError through, so the caller must catch it and can
 * pass it to avisarErroBanco.
 */
#include "config/screens/CadastroRelatorio.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "platform/report/Progress.h"
#include "platform/ui/T_frmMensagens.h"
#include "platform/db/TextoDoErro.h"

namespace cadastro {

void avisarErroBanco(const DbError& erro)
{
    T_frmMensagens::Mensagem(QStringLiteral("Informe o erro abaixo ao suporte : \r\r") + db::textoAoOperador(erro),
                             u'E', {mbOk});
}

QString fantasiaFilial(const QString& codigoFilial)
{
    return _dm()
        .ConnecDm
        .scalar(QStringLiteral("select fantasia from filiais where codigofilial = :filial"),
                {{QStringLiteral("filial"), codigoFilial}})
        .toString();
}

// Only the branch text comes from the screen. The trade name is that of glb_filial, so the two can
// differ when the operator has chosen another branch in the list.
report::ListFrame quadroListaFilial(const QString& tituloCabecalho, const QString& linhaColunas,
                                    const QString& textoFilial)
{
    report::ListFrame f;
    f.form = report::HeaderForm::BranchList;
    f.fantasia = fantasiaFilial(glb_filial);
    f.titulo = tituloCabecalho;
    f.operador = glb_operador;
    f.filial = textoFilial;
    f.colunas = linhaColunas;
    f.rodapeTitulo = glb_titulo;
    f.rodapeVersao = glb_versao;
    return f;
}

report::TextReport montarRelatorioLista(const QString& tituloRelatorio, const report::ListFrame& quadro,
                                        const DataSet& linhas, const LinhaRelatorio& imprimirLinha)
{
    report::TextReport r(80, 66);
    r.setTitle(tituloRelatorio);
    report::useListFrame(r, quadro);
    r.setLine(quadro.primeiraLinha);
    r.open();
    report::Progress progresso(linhas.recordCount());
    for (int i = 0; i < linhas.recordCount(); ++i) {
        // Checked before a row is printed, not after it, so a page is broken only when another row
        // is still to come.
        report::breakIfFull(r);
        imprimirLinha(r, linhas, i);
        r.nextLine();
        progresso.step();
    }
    r.close();
    return r;
}

report::PrintOptions opcoesImpressaoEstacao()
{
    report::PrintOptions o;
    const QVariant v = _dm5().ConnecDm5.scalar(QStringLiteral("select usargerenciador from ecf where id = :id"),
                                               {{QStringLiteral("id"), glb_ip}});
    o.usePrintManager = report::usaGerenciador(v.toString());
    return o;
}

} // namespace cadastro
