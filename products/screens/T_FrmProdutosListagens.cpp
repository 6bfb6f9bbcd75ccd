/*
 * Prints the register's product lists and price tables, runs special selections that replace the
 * list on screen, and exports products to a scale file or a spreadsheet. State passes through the
 * form and the shared list ClientDataSetPrd1Pesq: selecionar() fills the list and records
 * filtroAtual and filtroFeito, which imprimir(), tabelaAtacado() and exportaMGV5() use to read the
 * products again, while the other table, listing and spreadsheet actions mostly work from the
 * loaded list. Reports are built into a TextReport under comErroMostrado() and previewed just when
 * that succeeded. ligarListagens() connects it all once the form's widgets exist.
 */
#include "products/screens/T_FrmProdutosListagens.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/Relogio.h"
#include "core/Sessao.h"
#include "core/access/Access.h"
#include "core/screens/ImpressaoEstacao.h"
#include "platform/db/DbError.h"
#include "platform/files/Paths.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Printing.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/EscolhaArquivo.h"
#include "platform/ui/T_frmMensagens.h"
#include "products/ConsultasCadastro.h"
#include "products/ExportacoesProdutos.h"
#include "products/PlanilhaProdutos.h"
#include "products/ProdutosDados.h"
#include "products/screens/AberturaArquivos.h"
#include "products/screens/T_FrmProdutos.h"
#include "products/screens/T_frmExportaTermPesquisa.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace listagensRegistro {

namespace {

using ui::comErroMostrado;

// The wait cursor and the status text while a printout is built; the count of the grid's rows after.
class Aguarde {
public:
    // Shows the wait state for as long as the object lives. repaint() draws the text at once,
    // because the report is built on this same thread and the event loop gets no turn to paint it.
    Aguarde(T_FrmProdutos& f, const QString& texto) : f_(f)
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        f_.lblFiltro->setText(texto);
        f_.lblFiltro->repaint();
    }
    // Runs on any way out of the scope, an exception included. The earlier label text is not put
    // back: with 37 rows in the list it ends as "37 ítens.", even if a selection had left its own
    // status there. Override cursors are stacked, so this one restore matches the one set in the
    // constructor.
    ~Aguarde()
    {
        f_.lblFiltro->setText(QString::number(produtos::dados().ClientDataSetPrd1Pesq.recordCount()) +
                              QStringLiteral(" ítens."));
        QApplication::restoreOverrideCursor();
    }

private:
    T_FrmProdutos& f_;
};

// Called after the Aguarde scope has closed, so the preview opens with the normal cursor.
void previa(T_FrmProdutos& f, const report::TextReport& r)
{
    report::PrintOptions opcoes = opcoesImpressaoDaEstacao();
    report::PreviewWindow::preview(r.document(), opcoes, QStringLiteral("Prévia de Impressão"), &f);
}

// Tests the right without a message; the caller decides whether to leave costs out or to tell the
// operator.
bool verCustos()
{
    return acesso::temDireito(QStringLiteral("Estvercustos"));
}

// The braces fill Colunas by position (cost, list price, quantity, ICMS), so the order here must
// follow the order of its fields.
listagens::Colunas colunas(const T_FrmProdutos& f)
{
    return {f.chkcusto->isChecked(), f.chklistpreco->isChecked(), f.chklistqtd->isChecked(), f.chkicms->isChecked()};
}

// A special selection replaces the register's list and its filter; the printouts then read it.
void selecionar(T_FrmProdutos& f, produtos::FiltroProdutos filtro, const QString& status)
{
    // The branch always comes from the form, so callers leave filtro.filial unset; filtro is a
    // by-value copy and the change stays local.
    filtro.filial = f.filialSelecionada();
    comErroMostrado([&] {
        const QString tabela = produtos::tabelaDoFiltro(filtro);
        produtos::abrirLista(produtos::montarListagem(filtro), tabela, filtro.filial);
        // Recorded after the list has opened: an exception above leaves the previous filter in
        // place, and the printouts that read again by filtroAtual keep matching the old list.
        f.filtroAtual = filtro;
        f.filtroFeito = true;
        f.modelo->setDataSet(produtos::dados().ClientDataSetPrd1Pesq);
        // An empty result has no row 0 to make current, so the grid's selection is left alone.
        if (f.modelo->rowCount() > 0)
            f.DBGrid1->setCurrentIndex(f.modelo->index(0, 0));
        // An empty status means the row count is shown, e.g. "12 ítens." for 12 rows;
        // precosAlterados() passes its own text instead.
        f.lblFiltro->setText(status.isEmpty() ? QString::number(f.modelo->rowCount()) + QStringLiteral(" ítens.")
                                              : status);
    });
}

// The panel "Produtos com preços alterados" under the grid.
void montarPainelPrecos(T_FrmProdutos& f)
{
    auto* p = new QFrame(&f);
    p->setObjectName(QStringLiteral("pnlPrecosAlterados"));
    p->setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(p);
    g->addWidget(ui::Form::rotuloTitulo(QStringLiteral("Produtos com preços alterados"), p), 0, 0, 1, 4);
    auto* inicio = new QDateEdit(p);
    auto* fim = new QDateEdit(p);
    inicio->setObjectName(QStringLiteral("dtInicio"));
    fim->setObjectName(QStringLiteral("dtFinal"));
    for (QDateEdit* d : {inicio, fim}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    g->addWidget(new QLabel(QStringLiteral("Início :"), p), 1, 0);
    g->addWidget(inicio, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Final :"), p), 1, 2);
    g->addWidget(fim, 1, 3);
    auto* ok = new QPushButton(QStringLiteral("&OK"), p);
    auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), p);
    ok->setObjectName(QStringLiteral("SpeedButton4"));
    cancelar->setObjectName(QStringLiteral("SpeedButton5"));
    g->addWidget(ok, 2, 2);
    g->addWidget(cancelar, 2, 3);
    // Stays hidden until the grid menu entry connected below shows it.
    p->hide();
    // The panel goes directly below the grid. If the grid is not an item of this layout, indexOf()
    // gives -1 and the panel lands at index 0, the top; if the form's layout is not a vertical
    // box, the panel is not placed in it.
    if (auto* raiz = qobject_cast<QVBoxLayout*>(f.layout())) {
        const int i = raiz->indexOf(f.DBGrid1);
        raiz->insertWidget(i + 1, p);
    }
    // The widget pointers are captured by value because the local variables are gone when the
    // click comes. The dates are read at the click, and the panel closes whether or not the
    // selection succeeded.
    QObject::connect(ok, &QPushButton::clicked, &f, [&f, p, inicio, fim] {
        precosAlterados(f, inicio->date(), fim->date());
        p->hide();
    });
    // Cancelling leaves the list and its filter as they are and goes back to the first tab with
    // the focus in the quick search.
    QObject::connect(cancelar, &QPushButton::clicked, &f, [&f, p] {
        p->hide();
        f.PageControl1->setCurrentIndex(0);
        f.txtBuscaRapida->setFocus();
    });
    QObject::connect(f.PopupMenu1->addAction(QStringLiteral("Produtos c/ preços &Alterados")), &QAction::triggered, &f,
                     [p, inicio, fim] {
                         // Both dates restart at today on each opening, so a range typed earlier
                         // is not kept and a plain OK asks for today to today.
                         inicio->setDate(relogio::hoje());
                         fim->setDate(relogio::hoje());
                         p->show();
                         inicio->setFocus();
                     });
}

} // namespace

// Collects the header and footer data from the session globals and the form's filter controls. It
// runs a query, which is why the callers here invoke it inside comErroMostrado().
listagens::Moldura moldura(const T_FrmProdutos& f)
{
    listagens::Moldura m;
    // The name is that of the logged-in branch glb_filial, even when the branch box has another
    // one selected for the rows.
    m.fantasia = _dm()
                     .ConnecDm
                     .scalar(QStringLiteral("select fantasia from filiais where codigofilial = :f"),
                             {{QStringLiteral("f"), glb_filial}})
                     .toString();
    m.operador = glb_operador;
    m.rodapeTitulo = glb_titulo;
    m.rodapeVersao = glb_versao;
    m.agora = relogio::agora();
    m.filtro = f.filtroActive;
    m.situacao = f.cboSit->currentText();
    m.fabricante = f.cboFab->currentText();
    m.fornecedor = f.cboForn->currentText();
    m.grupo = f.cboGrup->currentText();
    m.subgrupo = f.cboSubGrupos->currentText();
    m.marcados = !f.mar.isEmpty();
    // The day counts are copied just when their filter is in use (nov or rot not empty); otherwise
    // the fields keep their defaults, whatever the edit boxes hold.
    if (!f.nov.isEmpty())
        m.diasNovos = f.txtDiasProdNov->text();
    if (!f.rot.isEmpty())
        m.diasSemRotatividade = f.txtDiasSemR->text();
    m.pesquisado = f.txtBuscaRapida->text();
    return m;
}

void imprimir(T_FrmProdutos& f, listagens::Lista lista)
{
    // Just a notice: printing goes on after it. An operator logged in at "00002" sees it for the
    // per-branch list, one at "00001" does not.
    if (lista == listagens::Lista::QtdFiliais && glb_filial != QLatin1String("00001"))
        T_frmMensagens::Mensagem(QStringLiteral("O estoque da matriz só será exibido se você estiver logado nela !"),
                                 u'I', {mbOk});
    if (produtos::dados().ClientDataSetPrd1Pesq.isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Nenhum ítem para imprimir !"), u'I', {mbOk});
        return;
    }
    // The rows are read again by filtroAtual, so a loaded list is not enough; a filter must have
    // been recorded too.
    if (!f.filtroFeito) {
        T_frmMensagens::Mensagem(QStringLiteral("Escolha antes um tipo de filtro !"), u'C', {mbOk});
        return;
    }
    // Declared outside the block because the report must outlive the Aguarde object: the block
    // ends first, restoring the cursor and label, and then the preview opens.
    report::TextReport r;
    bool pronto = false;
    {
        Aguarde espera(f, QStringLiteral("aguarde..."));
        pronto = comErroMostrado([&] {
            Connection& c = _dm().ConnecDm;
            const produtos::FiltroProdutos filtro = f.filtroAtual;
            // The last argument is true for the group and subgroup list alone; the other four
            // lists pass false.
            const DataSet ds = listagens::lerProdutos(c, filtro, lista == listagens::Lista::GrupoSubgrupo);
            const listagens::Somas somas = listagens::somar(c, filtro);
            listagens::OpcoesLista o;
            o.mostrarDeposito = f.CheckBox2->isChecked();
            // Costs in these lists depend on the operator's right, not on the box chkcusto, which
            // acts on the price tables through colunas().
            o.verCustos = verCustos();
            listagens::Fontes fontes;
            // The list printer gets lookups by product code instead of ready data. The filter is
            // captured by copy and the connection by reference; both serve during the
            // imprimirLista() call below.
            fontes.grades = [&c, filtro](const QString& codigo) {
                return listagens::gradesDoProduto(c, codigo, filtro.filial);
            };
            fontes.filiais = [&c](const QString& codigo) { return listagens::quantidadesPorFilial(c, codigo); };
            listagens::imprimirLista(r, lista, moldura(f), ds, somas, o, fontes);
        });
    }
    // pronto stays false when the build failed, so a half-written report is not shown.
    if (pronto)
        previa(f, r);
}

void precosAlterados(T_FrmProdutos& f, const QDate& inicio, const QDate& fim)
{
    produtos::FiltroProdutos filtro;
    filtro.selecao = produtos::Selecao::PrecosAlteradosEntre;
    filtro.precoAlteradoEntre = {inicio, fim};
    // moldura() copies this flag into the printout header data.
    f.filtroActive = true;
    selecionar(f, filtro, QStringLiteral("Produtos c/preços alterados"));
}

void descontoAcimaGeral(T_FrmProdutos& f)
{
    produtos::FiltroProdutos filtro;
    filtro.selecao = produtos::Selecao::DescontoAcimaGeral;
    // The general limit is read from the settings on each call and travels inside the filter, so
    // filtroAtual keeps the value this selection was made with.
    filtro.descontoGeral = parametrosAtuais().cf.valor(QStringLiteral("fatmaiordesvenda"));
    selecionar(f, filtro, QString());
}

void isentosPisCofins(T_FrmProdutos& f)
{
    produtos::FiltroProdutos filtro;
    filtro.selecao = produtos::Selecao::IsentosPisCofins;
    selecionar(f, filtro, QString());
}

// Prints the list already loaded in the grid, without reading the products again, with the columns
// ticked in the option boxes.
void tabelaPreco(T_FrmProdutos& f)
{
    report::TextReport r;
    bool pronto = false;
    {
        Aguarde espera(f, QStringLiteral("Aguarde... gerando relatório..."));
        pronto = comErroMostrado([&] {
            Connection& c = _dm().ConnecDm;
            const DataSet& ds = produtos::dados().ClientDataSetPrd1Pesq;
            // The database is asked about an interest table just when the box is ticked. Ticked
            // but without such a table for the logged-in branch, the plain price table is printed.
            const bool comJuros = f.chkUsaTabela->isChecked() && cadastro::temTabelaJuros(c, glb_filial);
            if (comJuros) {
                // The plans are kept in the form, replacing those of the previous run, and the
                // same matrix feeds the printout.
                f.MatrizPrecos = listagens::planosJuros(c, glb_filial);
                listagens::imprimirTabelaJuros(r, moldura(f), ds, f.MatrizPrecos, colunas(f));
            } else {
                listagens::imprimirTabelaPreco(r, moldura(f), ds, colunas(f));
            }
        });
    }
    if (pronto)
        previa(f, r);
}

void tabelaAtacado(T_FrmProdutos& f)
{
    report::TextReport r;
    bool pronto = false;
    {
        Aguarde espera(f, QStringLiteral("Aguarde... gerando relatório..."));
        pronto = comErroMostrado([&] {
            produtos::FiltroProdutos filtro = f.filtroAtual;
            // Without a recorded filter the table falls back to a default filter for the selected
            // branch. The change is made on a copy, so filtroAtual and filtroFeito are not
            // affected.
            if (!f.filtroFeito) {
                filtro = produtos::FiltroProdutos{};
                filtro.filial = f.filialSelecionada();
            }
            const DataSet ds = listagens::lerProdutos(_dm().ConnecDm, filtro, false);
            listagens::imprimirTabelaAtacado(r, moldura(f), ds);
        });
    }
    if (pronto)
        previa(f, r);
}

// Ignores the current filter and list: after a confirmation it reads its own rows from the
// selected branch's product table.
void tabelaGrade(T_FrmProdutos& f)
{
    if (!T_frmMensagens::Mensagem(QStringLiteral("Será impresso uma lista de preços de todos os ítens, incluindo "
                                                 "produtos por grade !  \r\n Continuar ? "),
                                  u'Q', {mbSim, mbNao}))
        return;
    report::TextReport r;
    bool pronto = false;
    comErroMostrado([&] {
        Connection& c = _dm().ConnecDm;
        if (!listagens::existeGrade(c)) {
            T_frmMensagens::Mensagem(QStringLiteral("Não existem produtos por grade ! "), u'I', {mbOk});
            // With no grid products at all there is nothing this button can print, so it is
            // switched off. The return below leaves just the lambda; pronto is still false, so no
            // preview follows.
            f.btTabelaGrade->setEnabled(false);
            return;
        }
        const QString filial = f.filialSelecionada();
        const DataSet ds = listagens::tabelaPorGrade(c, tabelaProdutosDaFilial(filial), filial);
        if (ds.isEmpty()) {
            T_frmMensagens::Mensagem(QStringLiteral("Nenhum ítem para imprimir !"), u'I', {mbOk});
            return;
        }
        QApplication::setOverrideCursor(Qt::WaitCursor);
        listagens::imprimirTabelaGrade(r, moldura(f), ds);
        QApplication::restoreOverrideCursor();
        pronto = true;
    });
    if (pronto)
        previa(f, r);
}

void listagemPesquisa(T_FrmProdutos& f)
{
    // Asked before Aguarde starts, so the question appears under the normal cursor. Answering no
    // does not cancel; it prints without the separating lines.
    const bool divisorias =
        T_frmMensagens::Mensagem(QStringLiteral("Inserir linha entre produtos ?"), u'Q', {mbSim, mbNao});
    report::TextReport r;
    bool pronto = false;
    {
        Aguarde espera(f, QStringLiteral("Aguarde... gerando relatório..."));
        pronto = comErroMostrado([&] {
            listagens::imprimirListagemPesquisa(r, moldura(f), produtos::dados().ClientDataSetPrd1Pesq, colunas(f),
                                                divisorias);
        });
    }
    if (pronto)
        previa(f, r);
}

// Writes the filtered products to a text file for the scale. The content is built in memory first,
// so a read error or a refusal is reported before the operator is asked for a file name.
void exportaMGV5(T_FrmProdutos& f)
{
    if (!f.filtroFeito) {
        T_frmMensagens::Mensagem(QStringLiteral("Faça o filtro dos produtos da balança antes de exportar !"), u'I',
                                 {mbOk});
        return;
    }
    mgv5::Arquivo a;
    if (!comErroMostrado([&] { a = mgv5::montar(listagens::lerProdutos(_dm().ConnecDm, f.filtroAtual, false)); }))
        return;
    // recusa holds the reason when the products cannot be exported; with it set, no file is
    // written.
    if (a.recusa) {
        T_frmMensagens::Mensagem(*a.recusa, u'E', {mbOk});
        return;
    }
    const QString nome =
        ui::escolherArquivoSalvar(&f, QStringLiteral("TOLV.net - Arquivo de ítens da balança"), QStringLiteral("*.txt"),
                                  QStringLiteral("txt"), paths::map(QStringLiteral("c:\\txitens.txt")));
    if (nome.isEmpty())
        return;
    // QSaveFile writes to a temporary file and replaces the target at commit(). If opening, a
    // short write or the commit fails, a file already there under that name keeps its old content.
    QSaveFile arquivo(nome);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(a.bytes) != a.bytes.size() || !arquivo.commit()) {
        T_frmMensagens::Mensagem(QStringLiteral("Erro ao tentar exportar arquivo ! ") + arquivo.errorString(), u'E',
                                 {mbOk});
        return;
    }
    T_frmMensagens::Mensagem(QStringLiteral("Arquivo exportado com sucesso para \r") + QLatin1Char('"') + nome +
                                 QLatin1Char('"'),
                             u'I', {mbOk});
}

void exportaExcel(T_FrmProdutos& f)
{
    const QString nome = ui::escolherArquivoSalvar(
        &f, QStringLiteral("TOLV.net Produtos"), QStringLiteral("Planilhas (*.xlsx)"), QStringLiteral("xlsx"),
        paths::map(QStringLiteral("c:\\vorudavara\\tolv.net\\produtos.xlsx")));
    if (nome.isEmpty())
        return;
    // The controls are disabled while the sheet is written and enabled again before any message is
    // shown.
    f.pnlControles->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString erro;
    // The error text is stored instead of shown inside the handler, so the cursor and the panel
    // are restored on both paths first.
    try {
        // The cost right is passed along so the sheet follows the operator's access.
        planilhaProdutos::exportar(produtos::dados().ClientDataSetPrd1Pesq, verCustos(), nome);
    } catch (const std::exception& e) {
        erro = QString::fromStdString(e.what());
    }
    QApplication::restoreOverrideCursor();
    f.pnlControles->setEnabled(true);
    if (!erro.isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Erro ao tentar exportar para Excel!") + erro, u'E', {mbOk});
        return;
    }
    produtos::abrirComProgramaDoSistema(nome);
    T_frmMensagens::Mensagem(QStringLiteral("Listagem exportada, clique na barra de tarefas e abra o Excel"), u'I',
                             {mbOk});
}

void ligarListagens(T_FrmProdutos& f)
{
    f.menuImprimir = new QMenu(f.btImprimir);
    // The menu shows the lists in this order; each text is paired with the value imprimir()
    // receives.
    const std::pair<const char*, listagens::Lista> listas[] = {
        {"Impressão Padrão", listagens::Lista::Padrao},
        {"Impressão Por Local de Estoque", listagens::Lista::LocalEstoque},
        {"Impressão por grupo e subgrupo", listagens::Lista::GrupoSubgrupo},
        {"Impressão padrão com grade", listagens::Lista::PadraoGrade},
        {"Impressão de quantidade por filiais", listagens::Lista::QtdFiliais}};
    for (const auto& [texto, lista] : listas) {
        // Copied to a plain variable because a structured binding cannot be captured by a lambda
        // before C++20.
        const listagens::Lista l = lista;
        QObject::connect(f.menuImprimir->addAction(QString::fromUtf8(texto)), &QAction::triggered, &f,
                         [&f, l] { imprimir(f, l); });
    }
    f.btImprimir->setMenu(f.menuImprimir);
    f.btImprimir->setObjectName(QStringLiteral("btImprimir"));

    montarPainelPrecos(f);
    QObject::connect(
        f.PopupMenu1->addAction(QStringLiteral("Listar produtos com desconto individual maior que da config. geral")),
        &QAction::triggered, &f, [&f] { descontoAcimaGeral(f); });
    QObject::connect(
        f.PopupMenu1->addAction(QStringLiteral("Listar produtos Isentos PIS COFINS e sem código de suspensão")),
        &QAction::triggered, &f, [&f] { isentosPisCofins(f); });

    const std::pair<QPushButton*, const char*> nomes[] = {{f.BitBtn14, "BitBtn14"},
                                                          {f.Button4, "Button4"},
                                                          {f.btExportaExcel, "btExportaExcel"},
                                                          {f.btTabelaPreco, "btTabelaPreco"},
                                                          {f.BitBtn3, "BitBtn3"},
                                                          {f.btTabelaGrade, "btTabelaGrade"},
                                                          {f.btTabelaAtacado, "btTabelaAtacado"}};
    // Enables the whole set; tabelaGrade() may later disable its button again.
    for (const auto& [b, n] : nomes) {
        b->setObjectName(QLatin1String(n));
        b->setEnabled(true);
    }
    const std::pair<QCheckBox*, const char*> caixas[] = {{f.chkcusto, "chkcusto"},
                                                         {f.chklistpreco, "chklistpreco"},
                                                         {f.chklistqtd, "chklistqtd"},
                                                         {f.chkicms, "chkicms"},
                                                         {f.chkUsaTabela, "chkUsaTabela"}};
    for (const auto& [c, n] : caixas) {
        c->setObjectName(QLatin1String(n));
        c->setEnabled(true);
    }
    // The wholesale button is connected below in any case but shown just when the setting is the
    // letter S.
    f.btTabelaAtacado->setVisible(parametrosAtuais().cf.letra(QStringLiteral("mostrarprecoatacado")) ==
                                  QLatin1String("S"));

    // Uses clicked, which setChecked() does not emit, so unticking the box here does not run this
    // handler again.
    QObject::connect(f.chkcusto, &QCheckBox::clicked, &f, [&f](bool marcado) {
        if (marcado && !verCustos()) {
            f.chkcusto->setChecked(false);
            T_frmMensagens::Mensagem(QStringLiteral("Sem acesso a ver custos!"), u'I', {mbOk});
        }
    });
    QObject::connect(f.btTabelaPreco, &QPushButton::clicked, &f, [&f] { tabelaPreco(f); });
    QObject::connect(f.btTabelaAtacado, &QPushButton::clicked, &f, [&f] { tabelaAtacado(f); });
    QObject::connect(f.btTabelaGrade, &QPushButton::clicked, &f, [&f] { tabelaGrade(f); });
    QObject::connect(f.BitBtn3, &QPushButton::clicked, &f, [&f] { listagemPesquisa(f); });
    QObject::connect(f.BitBtn14, &QPushButton::clicked, &f, [&f] { exportaMGV5(f); });
    QObject::connect(f.btExportaExcel, &QPushButton::clicked, &f, [&f] { exportaExcel(f); });
    QObject::connect(f.Button4, &QPushButton::clicked, &f, [&f] {
        T_frmExportaTermPesquisa t(&f);
        t.showModal();
    });
}

} // namespace listagensRegistro
