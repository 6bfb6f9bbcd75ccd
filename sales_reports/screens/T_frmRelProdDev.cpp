/*
 * Collects the filters for a report of returned products, runs the query and opens the result in a
 * print preview. The filter boxes start with a placeholder, and most are refilled from the
 * database when the focus enters them, through eventFilter and entrou. btImprimirClick then checks
 * the operator's right, copies the boxes into a filter, keeps the rows in d_ and chooses the
 * listing by product or by group. The verificando_ flag keeps the focus handling from calling
 * itself.
 */
#include "sales_reports/screens/T_frmRelProdDev.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "core/screens/ImpressaoEstacao.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Printing.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "products/Servicos.h"
#include "sales_reports/ListasVendas.h"
#include "sales_reports/RelatoriosDevolucao.h"
#include "sales_reports/Vendedores.h"
#include "sales_reports/screens/ListagensDevolucao.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

Connection& conexaoDev()
{
    return _dm6().ConnecDm6;
}

// The box holds a single entry, the "all" text, until it is entered and entrou loads its real
// list; a report can therefore run without a box ever being visited.
QComboBox* caixaDev(QWidget* pai, const char* nome, const QString& texto, bool editavel = true)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEditable(editavel);
    c->addItem(texto);
    c->setCurrentText(texto);
    c->setMinimumWidth(200);
    return c;
}

// Replaces the entries and selects by position: 0 picks the first entry, -1 leaves nothing
// selected. What was typed or chosen before is dropped.
void encherDev(QComboBox* c, const QStringList& itens, int selecionar)
{
    // clear and addItems change the current index on their own; blocking hides those passing
    // states from listeners.
    c->blockSignals(true);
    c->clear();
    c->addItems(itens);
    c->setCurrentIndex(selecionar);
    c->blockSignals(false);
}

} // namespace

T_frmRelProdDev::T_frmRelProdDev(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmRelProdDev"));
    setWindowTitle(QStringLiteral("TOLV.net"));
    auto* raiz = new QVBoxLayout(this);
    auto* faixa = new QLabel(QStringLiteral("        Relatório de produtos Devolvidos"), this);
    faixa->setStyleSheet(QStringLiteral("background:black;color:white;font-weight:bold;padding:6px;"));
    raiz->addWidget(faixa);
    pnlIndividual = new QWidget(this);
    pnlIndividual->setObjectName(QStringLiteral("pnlIndividual"));
    auto* g = new QGridLayout(pnlIndividual);
    const QDate hoje = relogio::agora().date();
    txtDatai = new QDateEdit(hoje, pnlIndividual);
    txtDatai->setObjectName(QStringLiteral("txtDatai"));
    txtDataf = new QDateEdit(hoje, pnlIndividual);
    txtDataf->setObjectName(QStringLiteral("txtDataf"));
    for (QDateEdit* d : {txtDatai, txtDataf}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    cboFilial = caixaDev(pnlIndividual, "cboFilial", QStringLiteral("Todas"));
    cboFab = caixaDev(pnlIndividual, "cboFab", QStringLiteral("Todos"));
    cboForn = caixaDev(pnlIndividual, "cboForn", QStringLiteral("Todos"));
    cboVendedor = caixaDev(pnlIndividual, "cboVendedor", QStringLiteral("Todos"));
    cboSit = caixaDev(pnlIndividual, "cboSit", QStringLiteral("Todas"));
    cboSit->addItems({QStringLiteral("Normal"), QStringLiteral("Promoção"), QStringLiteral("Inativo"),
                      QStringLiteral("Excluído"), QStringLiteral("Item Geral")});
    txtcodigo = ui::Form::campoNomeado(pnlIndividual, "txtcodigo", 20);
    txtcodigo->setText(QStringLiteral("Todos"));
    SpeedButton1 = ui::Form::botaoNomeado(pnlIndividual, "SpeedButton1", QStringLiteral("..."));
    SpeedButton1->setToolTip(QStringLiteral("Procurar produto"));
    // Without focus of its own, a click on this button leaves the focus in txtcodigo and so does
    // not set off the check made when that field is left.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    auto* tipo = new QGroupBox(QStringLiteral("Tipo de relatório"), pnlIndividual);
    auto* lt = new QHBoxLayout(tipo);
    optProdutos = new QRadioButton(QStringLiteral("Produtos"), tipo);
    optProdutos->setObjectName(QStringLiteral("optProdutos"));
    optProdutos->setChecked(true);
    optGrupos = new QRadioButton(QStringLiteral("Por grupos"), tipo);
    optGrupos->setObjectName(QStringLiteral("optGrupos"));
    lt->addWidget(optProdutos);
    lt->addWidget(optGrupos);
    cboGrupo = caixaDev(pnlIndividual, "cboGrupo", QStringLiteral("Todos"), false);
    cboGrupo->setCurrentIndex(-1);
    cboSubGrupo = caixaDev(pnlIndividual, "cboSubGrupo", QStringLiteral("Todos"), false);
    cboSubGrupo->setCurrentIndex(-1);
    lblGrupo = new QLabel(QStringLiteral("Grupo:"), pnlIndividual);
    lblSubGrupo = new QLabel(QStringLiteral("Sub-grupo:"), pnlIndividual);
    chkProdutoDetalhe = new QCheckBox(QStringLiteral("Exibir produto detalhado por cupom"), pnlIndividual);
    chkProdutoDetalhe->setObjectName(QStringLiteral("chkProdutoDetalhe"));

    // Current grid row. The last widget of each row uses l++, so the dates share row 0, branch and
    // seller row 1, and the report type lands on row 4 across all four columns.
    int l = 0;
    const auto rotulo = [&](const QString& t) { return new QLabel(t, pnlIndividual); };
    g->addWidget(rotulo(QStringLiteral("Data Inicial :")), l, 0);
    g->addWidget(txtDatai, l, 1);
    g->addWidget(rotulo(QStringLiteral("Data Final :")), l, 2);
    g->addWidget(txtDataf, l++, 3);
    g->addWidget(rotulo(QStringLiteral("Filial:")), l, 0);
    g->addWidget(cboFilial, l, 1);
    g->addWidget(rotulo(QStringLiteral("Vendedor")), l, 2);
    g->addWidget(cboVendedor, l++, 3);
    g->addWidget(rotulo(QStringLiteral("Fabricante:")), l, 0);
    g->addWidget(cboFab, l, 1);
    g->addWidget(rotulo(QStringLiteral("Fornecedor:")), l, 2);
    g->addWidget(cboForn, l++, 3);
    g->addWidget(rotulo(QStringLiteral("Situação:")), l, 0);
    g->addWidget(cboSit, l, 1);
    g->addWidget(rotulo(QStringLiteral("Cod. Produto:")), l, 2);
    auto* codigo = new QHBoxLayout;
    codigo->addWidget(txtcodigo);
    codigo->addWidget(SpeedButton1);
    g->addLayout(codigo, l++, 3);
    g->addWidget(tipo, l++, 0, 1, 4);
    g->addWidget(lblGrupo, l, 0);
    g->addWidget(cboGrupo, l, 1);
    g->addWidget(lblSubGrupo, l, 2);
    g->addWidget(cboSubGrupo, l++, 3);
    g->addWidget(chkProdutoDetalhe, l++, 0, 1, 4, Qt::AlignLeft);
    raiz->addWidget(pnlIndividual);

    auto* botoes = new QHBoxLayout;
    btImprimir = ui::Form::botaoNomeado(this, "btImprimir", QStringLiteral("Im&primir"));
    BitBtn1 = ui::Form::botaoNomeado(this, "BitBtn1", QStringLiteral("&Sair"));
    botoes->addStretch();
    botoes->addWidget(btImprimir);
    botoes->addWidget(BitBtn1);
    raiz->addLayout(botoes);

    // The boxes whose lists come from the database, plus the product code. cboSit is left out
    // because its entries are fixed above.
    for (QWidget* w :
         std::initializer_list<QWidget*>{cboFilial, cboFab, cboForn, cboVendedor, cboGrupo, cboSubGrupo, txtcodigo})
        w->installEventFilter(this);
    QWidget* ordem[] = {txtDatai, txtDataf,    cboFilial,         cboVendedor, cboFab,
                        cboForn,  cboSit,      txtcodigo,         optProdutos, optGrupos,
                        cboGrupo, cboSubGrupo, chkProdutoDetalhe, btImprimir,  BitBtn1};
    // Links each widget to the one before it, hence the start at 1; the tab order is the order of
    // the array.
    for (size_t i = 1; i < std::size(ordem); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
    // Called by hand because setChecked does not emit clicked; without it the group boxes would be
    // visible while "Produtos" is selected.
    optProdutosClick();
    connect(optProdutos, &QRadioButton::clicked, this, &T_frmRelProdDev::optProdutosClick);
    connect(optGrupos, &QRadioButton::clicked, this, &T_frmRelProdDev::optGruposClick);
    connect(SpeedButton1, &QPushButton::clicked, this, &T_frmRelProdDev::SpeedButton1Click);
    connect(btImprimir, &QPushButton::clicked, this, &T_frmRelProdDev::btImprimirClick);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::close);
}

// Replaces the constructor's one-day period with the last 30 days: on 31 March the period runs
// from 1 March to 31 March.
void T_frmRelProdDev::primeiraExibicao()
{
    const QDate hoje = relogio::agora().date();
    txtDatai->setDate(hoje.addDays(-30));
    txtDataf->setDate(hoje);
    txtDatai->setFocus();
}

// Swaps the options that belong to one report type. The detail box applies to products, the group
// boxes to groups. Hidden widgets keep their values, so switching back and forth loses nothing.
void T_frmRelProdDev::optProdutosClick()
{
    for (QWidget* w : std::initializer_list<QWidget*>{cboGrupo, cboSubGrupo, lblGrupo, lblSubGrupo})
        w->setVisible(false);
    chkProdutoDetalhe->setVisible(true);
}

void T_frmRelProdDev::optGruposClick()
{
    for (QWidget* w : std::initializer_list<QWidget*>{cboGrupo, cboSubGrupo, lblGrupo, lblSubGrupo})
        w->setVisible(true);
    chkProdutoDetalhe->setVisible(false);
}

// Loads the list of the box that has just received the focus, so the entries are as recent as the
// visit. txtcodigo also reaches this method but matches no branch, and nothing happens.
void T_frmRelProdDev::entrou(QObject* campo)
{
    Connection& c = conexaoDev();
    if (campo == cboFilial) {
        // The logged-in branch's row, as the core branch list holds it after login.
        QStringList l{QStringLiteral("Todas")};
        // Offers the logged-in branch after "Todas"; if the query finds no row, "Todas" stands
        // alone.
        const DataSet d = c.select(QStringLiteral("select codigofilial, fantasia from filiais where codigofilial = :f"),
                                   {{QStringLiteral("f"), glb_filial}});
        for (int i = 0; i < d.recordCount(); ++i)
            l << d.value(i, 0).toString() + QStringLiteral(" -  ") + d.value(i, 1).toString();
        encherDev(cboFilial, l, 0);
    } else if (campo == cboFab)
        encherDev(cboFab, vendasprodutos::itensFabricantes(c), 0);
    else if (campo == cboForn)
        encherDev(cboForn, vendasprodutos::itensFornecedores(c), 0);
    else if (campo == cboGrupo)
        encherDev(cboGrupo, vendasprodutos::itensGrupos(c), 0);
    else if (campo == cboSubGrupo)
        encherDev(cboSubGrupo, vendasprodutos::itensSubGrupos(c, cboGrupo->currentText()), -1);
    else if (campo == cboVendedor) {
        QStringList l{QStringLiteral("Todos")};
        if (cboFilial->currentText() != QLatin1String("Todas")) {
            const DataSet d =
                c.select(QStringLiteral("select concat(codigo, ' ', nome) from vendedores where codigofilial = :f "
                                        "and ativo = 'S' order by codigo"),
                         {{QStringLiteral("f"), glb_filial}});
            for (int i = 0; i < d.recordCount(); ++i)
                l << d.value(i, 0).toString();
        }
        // Entering the seller box blanks it, unlike the branch, manufacturer and supplier boxes,
        // which return to their first entry.
        encherDev(cboVendedor, l, -1);
        cboVendedor->setEditText(QString());
    }
}

// Turns focus changes into work: gaining the focus loads a list, and leaving the product code
// checks it. The event is not consumed and goes on to the base class in every case.
bool T_frmRelProdDev::eventFilter(QObject* watched, QEvent* event)
{
    const bool foco = event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut;
    // isVisible keeps out the focus changes that happen before the window is shown. verificando_
    // keeps out those caused by the handler itself, since a message, the product picker or
    // setFocus moves the focus again while the first event is still being handled.
    if (foco && ui::Form::focoEntreCampos(event) && !verificando_ && isVisible()) {
        verificando_ = true;
        ui::comErroMostrado([&] {
            if (event->type() == QEvent::FocusIn) {
                entrou(watched);
            } else if (watched == txtcodigo) {
                // Qt has already changed the focus widget when FocusOut arrives, so this is where
                // the focus is going. On the way to the print or exit button the check is skipped,
                // and a wrong code does not hold the operator in the field.
                QWidget* proximo = QApplication::focusWidget();
                if (proximo != BitBtn1 && proximo != btImprimir)
                    txtcodigoExit();
            }
        });
        verificando_ = false;
    }
    return ui::Form::eventFilter(watched, event);
}

void T_frmRelProdDev::txtcodigoExit()
{
    const QString t = txtcodigo->text().trimmed();
    if (t == QLatin1String("Todos"))
        return;
    if (t.isEmpty()) {
        SpeedButton1Click();
        // The focus returns here whether or not a product was picked, so the operator sees the
        // code before moving on.
        txtcodigo->setFocus();
        return;
    }
    // Up to six characters by code, seven by code then bar code, more by bar code; the typed text stays.
    if (vendasprodutos::buscarProduto(conexaoDev(), t, cboFilial->currentText(), glb_filial).isEmpty()) {
        aviso(QStringLiteral("Código não encontrado !"), u'C');
        txtcodigo->setFocus();
    }
}

// An empty result from the picker leaves the field as it was.
void T_frmRelProdDev::SpeedButton1Click()
{
    if (auto p = produtos::servicos().escolherProduto(this, {}))
        txtcodigo->setText(p->field(0, QStringLiteral("codigo")).asString());
}

// Keeps the text in mensagem as well as showing it, so the last message can be read after its
// window is closed. A successful print does not clear it.
void T_frmRelProdDev::aviso(const QString& texto, QChar tipo)
{
    mensagem = texto;
    T_frmMensagens::Mensagem(texto, tipo, {mbOk});
}

// Runs the report in fixed steps: right, filter, query, header, preview. Each return inside the
// lambda ends the run before the preview, and those ahead of the query leave the rows of the
// previous run in d_.
void T_frmRelProdDev::btImprimirClick()
{
    ui::comErroMostrado([&] {
        if (!acesso::temDireito(QStringLiteral("relvendas"))) {
            aviso(QStringLiteral("Você não pode visualizar relatórios de vendas !"), u'I');
            return;
        }
        devolucoes::FiltroProdutos f;
        f.inicio = txtDatai->date();
        f.fim = txtDataf->date();
        f.filial = cboFilial->currentText();
        f.vendedor = cboVendedor->currentText();
        f.fornecedor = cboForn->currentText();
        f.fabricante = cboFab->currentText();
        f.situacao = cboSit->currentText();
        f.codigo = txtcodigo->text().trimmed();
        // False with the default "vendaarquivo"; setting ArQVenda to "venda" before the click
        // turns it on.
        f.diaAberto = ArQVenda == QLatin1String("venda");
        const bool grupos = optGrupos->isChecked();
        if (grupos) {
            // Empty while the group box has not been entered, since its initial index is -1.
            if (cboGrupo->currentText().isEmpty()) {
                aviso(QStringLiteral("Escolha um grupo !"), u'C');
                return;
            }
            f.grupo = cboGrupo->currentText();
            // With all groups there is no subgroup to ask for, and f.subgrupo keeps its initial
            // value. A particular group requires one, and because entering the subgroup box clears
            // it, the choice has to be made after that.
            if (f.grupo != QLatin1String("Todos")) {
                if (cboSubGrupo->currentText().isEmpty()) {
                    aviso(QStringLiteral("Escolha um sub-grupo !"), u'C');
                    return;
                }
                f.subgrupo = cboSubGrupo->currentText();
            }
            f.agrupamento = devolucoes::Agrupamento::Grupos;
        } else {
            // The detail box counts only in product mode, so a tick left in it while hidden has no
            // effect on a report by group.
            f.agrupamento = chkProdutoDetalhe->isChecked() ? devolucoes::Agrupamento::ProdutosPorDocumento
                                                           : devolucoes::Agrupamento::Produtos;
        }
        // Replaces the last rows even when nothing is found, so after an empty run resultado() is
        // empty too.
        d_ = devolucoes::produtosDevolvidos(conexaoDev(), f);
        if (d_.isEmpty()) {
            aviso(grupos ? QStringLiteral("Nenhuma devolução no periodo !")
                         : QStringLiteral("Nenhuma devolução no período !"),
                  u'I');
            return;
        }
        // The header repeats the filters as the operator sees them, with dates as dd/MM/yyyy text,
        // while the query filter above holds real dates.
        devolucoes::CabecalhoDevolvidos c;
        c.fantasia = vendedores::fantasia(conexaoDev(), glb_filial);
        c.inicio = txtDatai->text();
        c.fim = txtDataf->text();
        c.usuario = glb_operador;
        c.vendedor = cboVendedor->currentText();
        c.filial = cboFilial->currentText();
        c.fabricante = cboFab->currentText();
        c.fornecedor = cboForn->currentText();
        c.situacao = cboSit->currentText();
        c.grupo = cboGrupo->currentText();
        c.subgrupo = cboSubGrupo->currentText();
        c.agora = relogio::agora();
        c.rodapeTitulo = glb_titulo;
        c.rodapeVersao = glb_versao;
        // The listing must match the grouping used in the query: the same radio button and the
        // same tick decide both, because the rows in d_ were fetched for that layout.
        const report::TextReport r = grupos ? devolucoes::listagemGrupos(d_, c)
                                            : devolucoes::listagemProdutos(d_, c, chkProdutoDetalhe->isChecked());
        report::PrintOptions o = opcoesImpressaoDaEstacao();
        report::PreviewWindow::preview(r.document(), o, QStringLiteral("Prévia"), this);
    });
}
