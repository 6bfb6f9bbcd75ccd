#include "config/screens/CadastroRelatorio.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "platform/report/Progress.h"

namespace cadastro {

QString fantasiaFilial(const QString& codigoFilial)
{
    try {
        return _dm().ConnecDm
            .scalar(QStringLiteral("select fantasia from filiais where codigofilial = :filial"),
                    {{QStringLiteral("filial"), codigoFilial}})
            .toString();
    } catch (const DbError&) {
        return {};
    }
}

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
    try {
        QVariant v = _dm5().ConnecDm5.scalar(QStringLiteral("select usargerenciador from ecf where id = :id"),
                                             {{QStringLiteral("id"), glb_ip}});
        o.usePrintManager = report::usaGerenciador(v.toString());
    } catch (const DbError&) {
        o.usePrintManager = true;
    }
    return o;
}

} // namespace cadastro
