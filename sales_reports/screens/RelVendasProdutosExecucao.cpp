// The runs of the sales-by-product report: "&Gerar Relatório", the ABC curve, the monthly chart, the
// statement viewer and the spreadsheet export.
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "core/access/Operadores.h"
#include "core/screens/ImpressaoEstacao.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Printing.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/EscolhaArquivo.h"
#include "platform/ui/T_frmMensagens.h"
#include "sales_reports/PlanilhaVendas.h"
#include "sales_reports/Vendedores.h"
#include "sales_reports/screens/ListagensVendasProdutos.h"
#include "sales_reports/screens/T_frmRelVendasProdutos.h"
#include "sales_reports/screens/T_frmVendasMensal.h"
#include "sales_reports/screens/T_frmquery.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QUrl>

using namespace vendasprodutos;

namespace {

// Returns the data module's own connection by reference; the runs below share it.
Connection& conexaoExecucao()
{
    return _dm().ConnecDm;
}

QString dataTexto(const QDateEdit* d)
{
    return d->date().toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

// Reads the controls as they stand at the moment of the call. A run that changes a box, such as
// the order or the losses, must therefore do so before calling this.
Filtro T_frmRelVendasProdutos::filtro() const
{
    Filtro f;
    f.inicio = txtDatai->date();
    f.fim = txtDataf->date();
    // The box shows more than the code; the first five characters are the branch code, cut the
    // same way in podeRodar().
    f.filial = cboFilial->currentText().left(5);
    f.fornecedor = cboForn->currentText();
    f.fabricante = cboFab->currentText();
    f.situacao = cboSit->currentText();
    f.codigo = txtcodigo->text();
    f.operador = cboOperador->currentText();
    f.vendedor = cbovendedor->currentText();
    f.abaterDevolucoes = Chkdev->isChecked();
    f.somenteAbaixoCusto = Chkneg->isChecked();
    f.ignorarAbaixoCusto = chkPos->isChecked();
    // The customer code counts only while a name is in the box, so a code left from an earlier
    // choice does not filter by accident.
    if (!txtnome->text().isEmpty())
        f.cliente = codigoCliente_;
    f.ecf = cboECF->currentText() == QLatin1String("Todos") ? FiltroEcf::Todos
            : cboECF->currentIndex() == 2                   ? FiltroEcf::Numero
                                                            : FiltroEcf::TodosEcf;
    f.ecfNumero = txtecf->text();
    f.tipo = cboTipo->currentText();
    // The tests run in order and the first ticked option wins; with none ticked the listing is by
    // product.
    f.agrupamento = optGrupos->isChecked()   ? Agrupamento::Grupos
                    : optsecao->isChecked()  ? Agrupamento::Secao
                    : agrpFor->isChecked()   ? Agrupamento::Fornecedor
                    : agrpGrade->isChecked() ? Agrupamento::Grade
                                             : Agrupamento::Produtos;
    f.grupo = cboGrupo->currentText();
    f.subgrupo = cboSubGrupo->currentText();
    f.secao = cbosecao->currentText();
    // Only ticked classes enter, each reduced to its four-character code: "0012-Bebidas" gives
    // "0012". With none ticked the list stays empty.
    for (int i = 0; i < ListaClasse->count(); ++i)
        if (ListaClasse->item(i)->checkState() == Qt::Checked)
            f.classes << ListaClasse->item(i)->text().trimmed().left(4);
    f.analitico = rdAnalitico->isChecked();
    f.ordem = cboOrdem->currentText();
    // The box decides each run; a caller (the cash report) may ask for the open day beforehand.
    f.caixasAbertos = chkVendaCaixaAbertos->isChecked() || ArQVenda == QLatin1String("venda");
    // The scope comes from an optional function set from outside; without one it is an empty text.
    f.escopo = escopoCaixa ? escopoCaixa() : QString();
    f.operadorLogado = glb_operador;
    f.filialLogada = glb_filial;
    f.estacao = glb_ip;
    return f;
}

Cabecalho T_frmRelVendasProdutos::cabecalho() const
{
    Cabecalho c;
    c.fantasia = vendedores::fantasia(conexaoExecucao(), glb_filial);
    c.inicio = dataTexto(txtDatai);
    c.fim = dataTexto(txtDataf);
    c.operadorVenda = cboOperador->currentText();
    c.usuario = glb_operador;
    c.filial = cboFilial->currentText();
    c.fabricante = cboFab->currentText();
    c.fornecedor = cboForn->currentText();
    c.situacao = cboSit->currentText();
    c.grupo = cboGrupo->currentText();
    c.subgrupo = cboSubGrupo->currentText();
    c.secao = cbosecao->currentText();
    QStringList nomes;
    for (int i = 0; i < ListaClasse->count(); ++i)
        if (ListaClasse->item(i)->checkState() == Qt::Checked)
            nomes << ListaClasse->item(i)->text().section(u'-', 1);
    // The leading space separates the names from the "Classificação:" label, which the listing
    // prints without one. An empty text makes it print "Todas".
    c.classes = nomes.isEmpty() ? QString() : u' ' + nomes.join(u' ');
    c.agora = QDateTime(relogio::agora());
    c.rodapeTitulo = glb_titulo;
    c.rodapeVersao = glb_versao;
    c.csll = parametrosAtuais().cf.valor(QStringLiteral("CSLL")).toString(2);
    c.abaterPerdas = chkperdas->isChecked();
    c.discriminar = chktotais->isChecked();
    c.somaEncargos = ChkSoma->isChecked();
    c.analitico = rdAnalitico->isChecked();
    c.filtroEcf = cboECF->currentText() != QLatin1String("Todos");
    return c;
}

// Checks the branch first and then the right relvendas, and shows the message of the first that
// fails. The texts are parameters because the runs word them differently. A caller must stop on
// false, since nothing else here prevents the run.
bool T_frmRelVendasProdutos::podeRodar(const QString& msgFilial, const QString& msgDireito, QChar tipoDireito)
{
    if (!acesso::SemRestricaoFilial(conexaoExecucao(), cboFilial->currentText().left(5), glb_operador)) {
        QApplication::beep();
        aviso(msgFilial, u'I');
        return false;
    }
    if (!acesso::temDireito(QStringLiteral("relvendas"))) {
        aviso(msgDireito, tipoDireito);
        return false;
    }
    return true;
}

void T_frmRelVendasProdutos::mostrar(const report::TextReport& r, const QString& legenda)
{
    // The station's print options are fetched for each preview, not kept between runs.
    report::PrintOptions o = opcoesImpressaoDaEstacao();
    report::PreviewWindow::preview(r.document(), o, legenda, this);
}

// Runs in a fixed order: permission, adjustments to the boxes, filter, query, totals and rows,
// losses, then the preview and the optional export. The totals and rows stay in t_ and d_, where
// exportar() finds them.
void T_frmRelVendasProdutos::btImprimirClick()
{
    ui::comErroMostrado([&] {
        if (!podeRodar(QStringLiteral("Operador com restrição de acesso a filial!"),
                       QStringLiteral("Você não pode visualizar relatórios de vendas !"), u'E'))
            return;
        // With a customer typed the losses are not deducted. Unticking the box itself keeps the
        // later steps in agreement, because the deduction, the header's note and the spreadsheet
        // all read it.
        if (!txtnome->text().isEmpty())
            chkperdas->setChecked(false);
        // The supplier listing needs its rows ordered by supplier, so the box is set before
        // filtro() reads it.
        if (agrpFor->isChecked())
            cboOrdem->setCurrentText(QStringLiteral("fornecedor"));
        const Filtro f = filtro();
        const Consulta q = consulta(f);
        // A refused query carries its reason as text; it is shown and nothing is run, so t_ and d_
        // keep their former contents.
        if (!q.recusa.isEmpty()) {
            aviso(q.recusa, u'C');
            return;
        }
        t_ = vendasprodutos::totais(conexaoExecucao(), q, parametrosAtuais().cf.valor(QStringLiteral("CSLL")));
        d_ = detalhe(conexaoExecucao(), q, f);
        // Replaces the statement viewer of the previous run. It is prepared before the test for an
        // empty result, so the statement can be looked at even when no sale was found.
        query_ = std::make_unique<T_frmquery>(this);
        query_->mostrarConsulta(q.texto(caudaDetalhe(f)), q.valores);
        BtnSql->setEnabled(acesso::temDireito(QStringLiteral("relacessorelmatriz")));
        if (chkperdas->isChecked()) {
            if (!consultaPerdas(f).recusa.isEmpty())
                return;
            // Changes t_ in place, so it has to come after the totals are read and before anything
            // prints them.
            abaterPerdas(conexaoExecucao(), f, t_);
        }
        const bool grupos = f.agrupamento == Agrupamento::Grupos;
        if (d_.isEmpty()) {
            aviso(grupos ? QStringLiteral("Nenhuma venda no periodo !") : QStringLiteral("Nenhuma venda no periodo!"),
                  u'I');
            return;
        }
        const Cabecalho c = cabecalho();
        if (f.agrupamento == Agrupamento::Secao) {
            mostrar(listagemGrupos(d_, t_, c, true), QStringLiteral("Prévia"));
            // The section listing ends here; the export below is reached by the other groupings.
            return;
        }
        if (grupos)
            mostrar(listagemGrupos(d_, t_, c, false), QStringLiteral("Prévia"));
        else
            mostrar(listagemProdutos(d_, t_, c, f.agrupamento), QStringLiteral("Prévia"));
        if (chkExcel->isChecked())
            exportar(f);
    });
}

// Writes the rows and totals left in d_ and t_ by the run that calls it, without querying again.
// Only the options are read from the boxes.
void T_frmRelVendasProdutos::exportar(const Filtro& f)
{
    // A function set from outside can supply the path in place of the dialog. An empty path means
    // no file was chosen, and the export ends without a message.
    const QString caminho =
        arquivoPlanilha ? arquivoPlanilha()
                        : ui::escolherArquivoSalvar(this, QStringLiteral("Exportar para Excel"),
                                                    QStringLiteral("Planilhas (*.xlsx)"), QStringLiteral("xlsx"));
    if (caminho.isEmpty())
        return;
    OpcoesPlanilha o;
    o.grupos = f.agrupamento == Agrupamento::Grupos;
    o.grupo = cboGrupo->currentText();
    o.subgrupo = cboSubGrupo->currentText();
    o.abaterPerdas = chkperdas->isChecked();
    o.discriminar = chktotais->isChecked();
    o.somaEncargos = ChkSoma->isChecked();
    o.analitico = rdAnalitico->isChecked();
    o.csll = parametrosAtuais().cf.valor(QStringLiteral("CSLL")).toString(2);
    QLabel aguarde(QStringLiteral("Aguarde... exportando dados para MS Excel..."), this);
    aguarde.setAlignment(Qt::AlignCenter);
    aguarde.setFrameShape(QFrame::Box);
    aguarde.setAutoFillBackground(true);
    // Centres the notice: half the window's width and 40 pixels high. In a window of 800 by 600 it
    // starts at 200, 280 and measures 400 by 40.
    aguarde.setGeometry(rect().adjusted(width() / 4, height() / 2 - 20, -width() / 4, -(height() / 2 - 20)));
    aguarde.show();
    // The export below holds the event loop, so the notice is given its chance to be painted now.
    QCoreApplication::processEvents();
    try {
        exportarPlanilha(caminho, d_, t_, o);
    } catch (const std::exception& e) {
        // The notice is hidden on this path too, before the message opens. The file is then
        // neither opened nor announced as exported.
        aguarde.hide();
        aviso(QStringLiteral("Erro ao exportar a planilha: ") + QString::fromUtf8(e.what()), u'E');
        return;
    }
    aguarde.hide();
    if (abrirArquivo)
        abrirArquivo(caminho);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
    aviso(QStringLiteral("Dados exportados!"), u'I');
}

// Uses the same filter and query as the printed report but gives it another ending, through
// caudaCurva(). Its rows are local, so t_ and d_ from an earlier run stay untouched.
void T_frmRelVendasProdutos::btcurvaClick()
{
    ui::comErroMostrado([&] {
        if (!podeRodar(QStringLiteral("Operador com restrição de acesso a filial.!"),
                       QStringLiteral("Você não pode visualizar relatórios de vendas!"), u'I'))
            return;
        // Raised before the filter and query are built, and lowered once the rows have been read.
        CurvaABC = true;
        const Filtro f = filtro();
        const Consulta q = consulta(f);
        // A group or section message is shown; the curve still runs on the filters gathered.
        if (!q.recusa.isEmpty())
            aviso(q.recusa, u'C');
        const Curva curva = chkCurvaFor->isChecked()   ? Curva::Fornecedor
                            : chkCurvaGrp->isChecked() ? Curva::Grupo
                                                       : Curva::Item;
        const DataSet d = conexaoExecucao().select(q.texto(caudaCurva(curva, RxItens->value())), q.valores);
        CurvaABC = false;
        mostrar(listagemCurva(d, cabecalho(), curva), QStringLiteral("Curva A B C"));
    });
    // Lowers the flag again for a run that stopped on an error before reaching the reset above.
    CurvaABC = false;
}

void T_frmRelVendasProdutos::btGraficoClick()
{
    ui::comErroMostrado([&] {
        if (!podeRodar(QStringLiteral("Operador com restrição de acesso a filial!"),
                       QStringLiteral("Você não pode visualizar relatórios de vendas !"), u'E'))
            return;
        // The chart runs without the loss deduction, and the box stays unticked afterwards.
        chkperdas->setChecked(false);
        Grafico = true;
        const Filtro f = filtro();
        const Consulta q = consulta(f);
        if (!q.recusa.isEmpty()) {
            Grafico = false;
            aviso(q.recusa, u'C');
            return;
        }
        // Created with this window as parent and kept in mensal_, so the form outlives this
        // function.
        auto* m = new T_frmVendasMensal(this);
        mensal_ = m;
        m->SomarQuery = false;
        // The two flags are opposites: a filter for open cash registers turns the closed-days
        // restriction off.
        m->diasEncerrados = !f.caixasAbertos;
        // The statement text and its values come from the same query and must be handed over
        // together.
        m->MemoSql = q.texto(caudaMensal());
        m->valoresSql = q.valores;
        m->cboFilial->setCurrentText(cboFilial->currentText());
        // The chart covers one year, that of the end date: a period from December 2023 to January
        // 2024 shows 2024.
        m->txtAno->setValue(txtDataf->date().year());
        m->btProcessaVendasClick();
        m->showModal();
    });
    // Outside the guarded block, so the flag is lowered whether the chart was shown, refused or
    // stopped by an error.
    Grafico = false;
}

void T_frmRelVendasProdutos::BtnSqlClick()
{
    if (!query_)
        return;
    // The viewer serves once per run: after closing it is released and the button disabled, until
    // the next report prepares another.
    query_->showModal();
    query_.reset();
    BtnSql->setEnabled(false);
}
