/*
 * Shows the goods entries of a period in a grid with their totals, and prints them. The choice
 * lists are read from the database at the first showing and again when the focus comes to one of
 * them, so they follow what has been registered meanwhile. The filter button turns the controls
 * into one filter, runs the list and the totals with it and leaves the rows in itens_, which the
 * printing step uses; without rows nothing is printed. A supplier can also be picked in the
 * supplier register, whose answer comes back through a shared list.
 */
#include "purchasing/screens/T_FrmRelEnt.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/EncherLista.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"
#include "purchasing/screens/ImpressaoCompras.h"
#include "purchasing/screens/ImpressaoRelatoriosCompras.h"
#include "purchasing/screens/ListasCompras.h"
#include "purchasing/screens/T_FrmFornecedores.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The lists, the report and the heading of the printout in this form are all read through this
// connection.
Connection& cx()
{
    return _dm4().ConnecDm4;
}

// First entry of most lists and, in filtro, the mark for no restriction. The branch list uses
// "Todas" instead.
const QString Todos = QStringLiteral("Todos");

// NoInsert keeps text typed into an editable combo from being added to its entries when Enter is
// pressed.
QComboBox* combo(QWidget* pai, const char* nome, bool editavel)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    c->setEditable(editavel);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

// The total boxes are read-only and refuse the focus, so Tab passes them by; only btokClick writes
// to them after this.
QLineEdit* total(QWidget* pai, const char* nome)
{
    QLineEdit* e = ui::Form::campoNomeado(pai, nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setText(QStringLiteral("0.00"));
    e->setAlignment(Qt::AlignRight);
    return e;
}

QStringList coluna(const DataSet& d, const QString& nome)
{
    QStringList l{Todos};
    for (int i = 0; i < d.recordCount(); ++i)
        l << d.field(i, nome).asString();
    return l;
}

} // namespace

T_FrmRelEnt::T_FrmRelEnt(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmRelEnt"));
    setWindowTitle(QStringLiteral("Relatório Entrada de produtos"));
    setFocusColouring(true);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(ui::Form::rotuloTitulo(QStringLiteral("Relatório Entrada de produtos"), this));
    auto* g = new QGridLayout;
    auto data = [this](const char* nome) {
        auto* d = new QDateEdit(this);
        d->setObjectName(QLatin1String(nome));
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
        return d;
    };
    DataInicial = data("DataInicial");
    DataFinal = data("DataFinal");
    Radiodata = new QRadioButton(QStringLiteral("Data entrada"), this);
    Radiodataemissao = new QRadioButton(QStringLiteral("Data emissão"), this);
    Radiodataemissao->setChecked(true);
    cboFilial = combo(this, "cboFilial", true);
    // Five characters hold a branch code and also the word "Todas", the two things filtro expects
    // to find in this box.
    cboFilial->lineEdit()->setMaxLength(5);
    TxtFornecedor = combo(this, "TxtFornecedor", true);
    btProcuraForn = new QPushButton(QStringLiteral("..."), this);
    btProcuraForn->setToolTip(QStringLiteral("Manutenção de Fornecedores..."));
    btProcuraForn->setFocusPolicy(Qt::NoFocus);
    txtnf = ui::Form::campoNomeado(this, "txtnf", 15);
    cboGrupo = combo(this, "cboGrupo", false);
    cboSubGrupo = combo(this, "cboSubGrupo", false);
    txtcfopNota = combo(this, "txtcfopNota", false);
    txtcfopEnt = combo(this, "txtcfopEnt", false);
    cboNF = combo(this, "cboNF", false);
    cboNF->addItems({QStringLiteral("Todas"), QStringLiteral("Apenas com Nota Fiscal"), QStringLiteral("Sem Nota Fiscal")});
    chkproducao = new QCheckBox(QStringLiteral("Entrada de produção "), this);
    btok = ui::Form::botaoNomeado(this, "btok", QStringLiteral("&Filtrar"));
    int linha = 0;
    // Each call takes two grid columns, the label in col and the field in col + 1. linha is
    // captured by reference, so raising it between calls moves the next ones down a row.
    auto rotulo = [&](const QString& t, QWidget* w, int col) {
        g->addWidget(new QLabel(t, this), linha, col);
        g->addWidget(w, linha, col + 1);
    };
    rotulo(QStringLiteral("Início:"), DataInicial, 0);
    rotulo(QStringLiteral("Final:"), DataFinal, 2);
    g->addWidget(Radiodata, linha, 4);
    g->addWidget(Radiodataemissao, linha, 5);
    ++linha;
    rotulo(QStringLiteral("Filial :"), cboFilial, 0);
    rotulo(QStringLiteral("Fornecedor:"), TxtFornecedor, 2);
    g->addWidget(btProcuraForn, linha, 4);
    rotulo(QStringLiteral("N.Fiscal:"), txtnf, 5);
    ++linha;
    rotulo(QStringLiteral("Grupo:"), cboGrupo, 0);
    rotulo(QStringLiteral("Sub-grupo:"), cboSubGrupo, 2);
    rotulo(QStringLiteral("Mostrar:"), cboNF, 5);
    ++linha;
    rotulo(QStringLiteral("CFOP Nota:"), txtcfopNota, 0);
    rotulo(QStringLiteral("CFOP Entrada:"), txtcfopEnt, 2);
    g->addWidget(chkproducao, linha, 4);
    g->addWidget(btok, linha, 6);
    raiz->addLayout(g);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    modelo_ = new DataSetModel(this);
    using C = DataSetModel::Column;
    const Qt::Alignment dir = Qt::AlignRight | Qt::AlignVCenter;
    // Numeric columns share the two-decimal format and the right alignment. The title goes through
    // fromUtf8 because some titles have accents, while the field names are plain ASCII.
    auto num = [&](const char* campo, const char* titulo) {
        return C{QLatin1String(campo), QString::fromUtf8(titulo), QStringLiteral("##0.00"), dir};
    };
    // The order here fixes the column numbers: descricao is column 2, which btokClick widens by
    // that number.
    modelo_->setColumns({C{QStringLiteral("numero"), QStringLiteral("Nr.")},
                         C{QStringLiteral("codigo"), QStringLiteral("Código")},
                         C{QStringLiteral("descricao"), QStringLiteral("Descrição")},
                         num("quantidadeanterior", "Qtd.Anterior"), num("quantidade", "Qtd."),
                         num("quantidadeatualizada", "Qtd.Atual"), num("qtdprateleiras", "Qtd.Prat."),
                         num("qtddeposito", "Qtd.Dep."), num("Custo", "Custo R$"), num("UltCusto", "UltCusto"),
                         num("PrecoVenda", "Preço R$"), num("PrecoAnterior", "P.Anterior R$"),
                         num("IcmsEntrada", "ICMS"), num("IPI", "IPI"),
                         C{QStringLiteral("fornecedor"), QStringLiteral("Fornecedor")},
                         C{QStringLiteral("nf"), QStringLiteral("NF")}, num("QuantNF", "Qtd Inv."),
                         num("CustoNF", "Custo Inv."), C{QStringLiteral("data"), QStringLiteral("Data")},
                         num("MargemLucro", "Margem"), C{QStringLiteral("usuario"), QStringLiteral("Usuário")},
                         num("custocalculado", "Custo Calc."),
                         C{QStringLiteral("codigofilial"), QStringLiteral("Filial")},
                         num("customedioanterior", "C.Med.Ant"), num("customedio", "C.Médio")});
    DBGrid1->setModel(modelo_);
    ui::setupGrid(DBGrid1, itens_);
    raiz->addWidget(DBGrid1, 1);

    auto* totais = new QHBoxLayout;
    txtcusto = total(this, "txtcusto");
    txtcustocalc = total(this, "txtcustocalc");
    txtpreco = total(this, "txtpreco");
    txtcustomedio = total(this, "txtcustomedio");
    txtQtdItens = total(this, "txtQtdItens");
    const std::pair<QString, QLineEdit*> campos[] = {{QStringLiteral("Custo do Fornecedor R$:"), txtcusto},
                                                     {QStringLiteral("Custo Calculado R$:"), txtcustocalc},
                                                     {QStringLiteral("Total preço venda R$:"), txtpreco},
                                                     {QStringLiteral("Total custo médio R$:"), txtcustomedio},
                                                     {QStringLiteral("Quantidade de ítens :"), txtQtdItens}};
    for (const auto& [t, e] : campos) {
        totais->addWidget(new QLabel(t, this));
        totais->addWidget(e);
    }
    raiz->addLayout(totais);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    btImprimir = ui::Form::botaoNomeado(this, "btImprimir", QStringLiteral("Im&primir"));
    btFechar = ui::Form::botaoNomeado(this, "btFechar", QStringLiteral("&Sair"));
    botoes->addWidget(btImprimir);
    botoes->addWidget(btFechar);
    raiz->addLayout(botoes);

    // Qt would otherwise follow the order of creation. The supplier button and the total boxes are
    // left out because they do not take the focus.
    QWidget* ordem[] = {DataInicial, DataFinal, Radiodata, Radiodataemissao, cboFilial, TxtFornecedor, txtnf, cboGrupo,
                        cboSubGrupo, cboNF, txtcfopNota, txtcfopEnt, chkproducao, btok, DBGrid1, btImprimir, btFechar};
    for (size_t i = 1; i < std::size(ordem); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
    // These six combos are refilled by encher when they get the focus; cboNF is not among them
    // because its three entries are fixed. A combo added here also needs its own branch in encher,
    // or it would receive the CFOP list.
    for (QComboBox* c : {cboFilial, TxtFornecedor, cboGrupo, cboSubGrupo, txtcfopNota, txtcfopEnt})
        c->installEventFilter(this);
    connect(btok, &QPushButton::clicked, this, &T_FrmRelEnt::btokClick);
    connect(btImprimir, &QPushButton::clicked, this, &T_FrmRelEnt::btImprimirClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::accept);
    connect(btProcuraForn, &QPushButton::clicked, this, [this] {
        {
            // The register window lives only inside this block. Its answer outlasts it because the
            // list belongs to compras, not to the window.
            T_FrmFornecedores f(this);
            f.showModal();
        }
        const DataSet& d = compras::ClientDataSetFor();
        // The name is copied only when there is a current row; otherwise the supplier already in
        // the box stays.
        if (!d.isEmpty() && !d.eof())
            TxtFornecedor->setEditText(d.field(QStringLiteral("empresa")).asString());
    });
    resize(1100, 640);
}

// The period starts as the single day glb_data. The lists are filled before the branch is set, so
// the operator's own branch is what the form opens with.
void T_FrmRelEnt::primeiraExibicao()
{
    setWindowTitle(glb_titulo);
    DataInicial->setDate(glb_data);
    DataFinal->setDate(glb_data);
    for (QComboBox* c : {cboFilial, TxtFornecedor, cboGrupo, cboSubGrupo, txtcfopNota, txtcfopEnt})
        encher(c);
    cboFilial->setEditText(glb_filial);
    DataInicial->setFocus();
}

// Each combo has its own query, and what was chosen before is looked for again in the new entries
// where the combo cannot be edited. An error is shown, and the form goes on with the combo as it
// stands.
void T_FrmRelEnt::encher(QComboBox* c)
{
    ui::comErroMostrado([&] {
        if (c == cboFilial) {
            // Each entry is the code, a space and the description, so the code comes first, where
            // filtro cuts it.
            const DataSet f = cx().select(QStringLiteral("SELECT codigofilial, descricao from filiais order by codigofilial"));
            QStringList l{QStringLiteral("Todas")};
            for (int i = 0; i < f.recordCount(); ++i)
                l << f.field(i, QStringLiteral("codigofilial")).asString() + QLatin1Char(' ') +
                         f.field(i, QStringLiteral("descricao")).asString();
            ui::encherLista(c, l);
        } else if (c == TxtFornecedor) {
            ui::encherLista(c, coluna(cx().select(QStringLiteral("select empresa from fornecedores order by empresa")),
                                      QStringLiteral("empresa")));
            if (c->currentText().isEmpty())
                c->setEditText(Todos);
        } else if (c == cboGrupo || c == cboSubGrupo) {
            const DataSet d = c == cboGrupo
                                  ? cx().select(QStringLiteral("select grupo from grupos order by grupo"))
                                  : (cboGrupo->currentText() == Todos || cboGrupo->currentText().isEmpty()
                                         ? cx().select(QStringLiteral("select subgrupo from subgrupos order by subgrupo"))
                                         : cx().select(QStringLiteral("select subgrupo from subgrupos where grupo = :g "
                                                                      "order by subgrupo"),
                                                       {{QStringLiteral("g"), cboGrupo->currentText()}}));
            const QString atual = c->currentText();
            // Signals are held back so that emptying and refilling the list does not look like a
            // choice made by the operator.
            c->blockSignals(true);
            c->clear();
            c->addItems(coluna(d, c == cboGrupo ? QStringLiteral("grupo") : QStringLiteral("subgrupo")));
            c->setCurrentIndex(std::max(0, c->findText(atual)));
            c->blockSignals(false);
        } else {
            // Reached by the two CFOP combos, which share one list of code and description.
            const DataSet d = cx().select(QStringLiteral("select codigo, descricao from nfoperacao order by codigo"));
            QStringList l{Todos};
            for (int i = 0; i < d.recordCount(); ++i)
                l << d.field(i, QStringLiteral("codigo")).asString() + QStringLiteral(" - ") +
                         d.field(i, QStringLiteral("descricao")).asString();
            const QString atual = c->currentText();
            c->blockSignals(true);
            c->clear();
            c->addItems(l);
            c->setCurrentIndex(std::max(0, c->findText(atual)));
            c->blockSignals(false);
        }
    });
}

bool T_FrmRelEnt::eventFilter(QObject* watched, QEvent* event)
{
    // Only combos are refilled, and the event always goes on to the base form, so the refill does
    // not use up the focus change.
    if (event->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(event))
        if (auto* c = qobject_cast<QComboBox*>(watched))
            encher(c);
    return ui::Form::eventFilter(watched, event);
}

relatorio_entradas::Filtro T_FrmRelEnt::filtro() const
{
    relatorio_entradas::Filtro f;
    f.inicio = DataInicial->date();
    f.fim = DataFinal->date();
    // The two radio buttons exclude each other, so testing one is enough; issue date is the choice
    // set by the constructor.
    f.porEmissao = !Radiodata->isChecked();
    // The first five characters are the code: "00001 MATRIZ" gives "00001". "Todas" is tested on
    // the whole text in the next line.
    const QString filial = cboFilial->currentText().left(5);
    f.filial = cboFilial->currentText() == QLatin1String("Todas") ? QString() : filial;
    f.fornecedor = TxtFornecedor->currentText() == Todos ? QString() : TxtFornecedor->currentText();
    auto escolha = [](const QComboBox* c) { return c->currentText() == Todos ? QString() : c->currentText(); };
    f.grupo = escolha(cboGrupo);
    f.subgrupo = escolha(cboSubGrupo);
    f.producao = chkproducao->isChecked();
    f.cfopNota = escolha(txtcfopNota).left(5);
    f.cfopEntrada = escolha(txtcfopEnt).left(5);
    // Tied to the order in which the constructor adds the entries of cboNF: 1 is with an invoice,
    // 2 is without, and the rest counts as all.
    f.notas = cboNF->currentIndex() == 1   ? relatorio_entradas::Notas::ComNota
              : cboNF->currentIndex() == 2 ? relatorio_entradas::Notas::SemNota
                                           : relatorio_entradas::Notas::Todas;
    f.nf = txtnf->text().trimmed();
    return f;
}

void T_FrmRelEnt::btokClick()
{
    // The filter is taken once, so the rows and the totals answer the same criteria even though
    // they are two separate readings.
    const relatorio_entradas::Filtro f = filtro();
    relatorio_entradas::Totais t;
    // If either reading fails, the error is shown and the total boxes are not rewritten.
    if (!ui::comErroMostrado([&] {
            itens_ = relatorio_entradas::listar(cx(), f);
            t = relatorio_entradas::totais(cx(), f);
        }))
        return;
    modelo_->setDataSet(itens_);
    DBGrid1->setColumnWidth(2, 280);
    // Selecting row 0 needs at least one row, so an empty result leaves the grid without a
    // selection.
    if (!itens_.isEmpty())
        DBGrid1->selectRow(0);
    txtcusto->setText(t.custo.format(u"###,###,##0.00"));
    txtcustocalc->setText(t.custoCalculado.format(u"###,###,##0.00"));
    txtpreco->setText(t.precoVenda.format(u"###,###,##0.00"));
    txtcustomedio->setText(t.customedio.format(u"###,###,##0.00"));
    // Whole quantities lose their decimals: "12.00" becomes "12", while "12.50" stays as it is.
    QString q = t.quantidade.toString(2);
    if (q.endsWith(QLatin1String(".00")))
        q.chop(3);
    txtQtdItens->setText(q);
}

void T_FrmRelEnt::btImprimirClick()
{
    // The rows come from the last filtering, so before the first one there is nothing to print and
    // only the message appears.
    if (itens_.isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Nenhum produto na grade !"), u'C', {mbOk});
        return;
    }
    // The heading query and the building of the report share one guard, so a failure in either
    // shows the error and opens no preview.
    ui::comErroMostrado([&] {
        compras::CabecalhoRelEnt c;
        // The trade name in the heading is that of glb_filial, the operator's branch, and not of
        // the branch chosen in the filter, which goes in c.filial.
        c.fantasia = cx().scalar(QStringLiteral("select fantasia from filiais where codigofilial = :f"),
                                 {{QStringLiteral("f"), glb_filial}})
                         .toString();
        c.operador = glb_operador;
        c.inicio = DataInicial->date().toString(QStringLiteral("dd/MM/yyyy"));
        c.fim = DataFinal->date().toString(QStringLiteral("dd/MM/yyyy"));
        c.filial = cboFilial->currentText();
        c.cfopNota = txtcfopNota->currentText();
        c.cfopEntrada = txtcfopEnt->currentText();
        // The totals are passed as the text in the boxes, already formatted by btokClick, so
        // nothing is added up again for the printout.
        c.custo = txtcusto->text();
        c.custoCalculado = txtcustocalc->text();
        c.customedio = txtcustomedio->text();
        c.precoVenda = txtpreco->text();
        c.agora = relogio::agora();
        const report::TextReport r = compras::relatorioEntradasPeriodo(itens_, c);
        report::PreviewWindow::preview(r.document(), compras::opcoesImpressao(), QStringLiteral("Prévia do relatório"),
                                       this);
    });
}
