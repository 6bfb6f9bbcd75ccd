/*
 * Lists the days of the LMC book and drives what is done with them: filtering by fuel and period,
 * adding a day, opening its sheet and printing the book. The rows come from consulta_, a stored
 * query that handlers replace or run again, and mostrar puts its result in both dados_ and the
 * grid's model. Handlers use the grid's row number to read dados_, so the two must change
 * together. Adding and printing have their own panels under the grid, hidden until their buttons
 * are clicked.
 */
#include "fuel/screens/T_frmLmcControle.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/screens/ImpressaoEstacao.h"
#include "fuel/LivroLmc.h"
#include "fuel/Lmc.h"
#include "fuel/screens/LivroLmcPaginas.h"
#include "fuel/screens/LmcComum.h"
#include "fuel/screens/T_frmLMCItem.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/SaidaDoCampo.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Compared by text in chkFiltrarDataClick, so the entry in the list and this constant must stay
// the same string.
const QString itemTodos = QStringLiteral("TODOS");

// The grid's model: an icon in place of the restrictions of a day that has any.
class ModeloDiasLmc : public DataSetModel {
public:
    using DataSetModel::DataSetModel;
    // Zero-based position of "restricoes" in the column list given to gradeLinhas in the
    // constructor: id 0, codigoproduto 1, descricao 2, datadia 3, restricoes 4. A column inserted
    // before it must move this number too.
    int colunaRestricoes = 4;
    QIcon icone;

    // Splits one cell by role: the text is blanked, the icon takes its place and the full text
    // goes to the tooltip. Other roles, and the other columns, get the base model's answer.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (index.column() == colunaRestricoes) {
            const QString r = DataSetModel::data(index, Qt::DisplayRole).toString();
            // A day without restrictions still carries a text, the one semRestricoes returns, so
            // the test is against that text and not against an empty string.
            const bool restrito = r != postos::semRestricoes();
            if (role == Qt::DisplayRole)
                return QString();
            // An invalid QVariant tells the view to draw no icon, which leaves the cell of an
            // unrestricted day blank.
            if (role == Qt::DecorationRole)
                return restrito ? QVariant(icone) : QVariant();
            if (role == Qt::ToolTipRole)
                return r;
        }
        return DataSetModel::data(index, role);
    }
};

// The parent widget owns the field, so callers keep a plain pointer. The object name is set to the
// member's name, as for the other fields of the form.
QDateEdit* campoDataLmc(QWidget* pai, const char* nome)
{
    auto* d = new QDateEdit(pai);
    d->setObjectName(QLatin1String(nome));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

} // namespace

// Builds the widgets and connects them, without loading any days: that waits for carregarTodos,
// called by the opener or by primeiraExibicao.
T_frmLmcControle::T_frmLmcControle(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmLmcControle"));
    setWindowTitle(QStringLiteral("LMC"));
    resize(860, 640);
    auto* v = new QVBoxLayout(this);
    v->addWidget(rotuloTitulo(QStringLiteral("Livro de Movimentação de combustíveis - LMC"), this));
    // Held under its own type until the icon is set, since modelo_ is a plain DataSetModel pointer
    // and has no icone.
    auto* modelo = new ModeloDiasLmc(this);
    modelo->icone = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    modelo_ = modelo;
    const auto dir = Qt::AlignRight | Qt::AlignVCenter;
    grdLMC = postos_telas::gradeLinhas(this, "grdLMC", modelo_,
                                       {{QStringLiteral("id"), QStringLiteral("ID"), QString(), dir},
                                        {QStringLiteral("codigoproduto"), QStringLiteral("Código")},
                                        {QStringLiteral("descricao"), QStringLiteral("Descrição")},
                                        {QStringLiteral("datadia"), QStringLiteral("Data")},
                                        {QStringLiteral("restricoes"), QStringLiteral("Restrições")}});
    // The last column holds just an icon, so the spare width goes to column 2, the description,
    // instead.
    grdLMC->horizontalHeader()->setStretchLastSection(false);
    grdLMC->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    v->addWidget(grdLMC, 1);

    auto* filtro = new QHBoxLayout;
    filtro->addWidget(new QLabel(QStringLiteral("Produto"), this));
    cboProduto = new QComboBox(this);
    cboProduto->setObjectName(QStringLiteral("cboProduto"));
    cboProduto->setMinimumWidth(240);
    cboProduto->addItem(itemTodos);
    filtro->addWidget(cboProduto);
    chkFiltrarData = new QCheckBox(QStringLiteral("Filtrar por data"), this);
    chkFiltrarData->setObjectName(QStringLiteral("chkFiltrarData"));
    dtInicial = campoDataLmc(this, "dtInicial");
    dtFinal = campoDataLmc(this, "dtFinal");
    filtro->addWidget(chkFiltrarData);
    filtro->addWidget(dtInicial);
    filtro->addWidget(new QLabel(QStringLiteral("entre"), this));
    filtro->addWidget(dtFinal);
    filtro->addStretch();
    v->addLayout(filtro);

    auto* botoes = new QHBoxLayout;
    btnAlterar = botaoNomeado(this, "btnAlterar", QStringLiteral("&Alterar"));
    btnIncluir = botaoNomeado(this, "btnIncluir", QStringLiteral("&Incluir"));
    btnExcluir = botaoNomeado(this, "btnExcluir", QStringLiteral("&Excluir"));
    btnImprimir = botaoNomeado(this, "btnImprimir", QStringLiteral("Imprimir"));
    btnSair = botaoNomeado(this, "btnSair", QStringLiteral("&Sair"));
    for (QPushButton* b : {btnAlterar, btnIncluir, btnExcluir, btnImprimir})
        botoes->addWidget(b);
    botoes->addStretch();
    botoes->addWidget(btnSair);
    v->addLayout(botoes);

    auto* paineis = new QHBoxLayout;
    pnlIncluir = new QGroupBox(QStringLiteral("Incluir dia de movimentação"), this);
    pnlIncluir->setObjectName(QStringLiteral("pnlIncluir"));
    auto* fi = new QFormLayout(pnlIncluir);
    cboProdutoIncluir = new QComboBox(pnlIncluir);
    cboProdutoIncluir->setObjectName(QStringLiteral("cboProdutoIncluir"));
    dtIncluir = campoDataLmc(pnlIncluir, "dtIncluir");
    fi->addRow(QStringLiteral("Produto"), cboProdutoIncluir);
    fi->addRow(QStringLiteral("Data"), dtIncluir);
    auto* oki = new QHBoxLayout;
    btnOkIncluir = botaoNomeado(pnlIncluir, "btnOkIncluir", QStringLiteral("OK"));
    btnCancelarIncluir = botaoNomeado(pnlIncluir, "btnCancelarIncluir", QStringLiteral("Cancelar"));
    oki->addWidget(btnOkIncluir);
    oki->addWidget(btnCancelarIncluir);
    fi->addRow(oki);
    paineis->addWidget(pnlIncluir);
    // Hidden after being added to the layout, so it takes up no room until btnIncluirClick shows
    // it.
    pnlIncluir->hide();

    pnlImpressao = new QGroupBox(QStringLiteral("Impressão LMC"), this);
    pnlImpressao->setObjectName(QStringLiteral("pnlImpressao"));
    auto* fp = new QGridLayout(pnlImpressao);
    cboProdutoImpressao = new QComboBox(pnlImpressao);
    cboProdutoImpressao->setObjectName(QStringLiteral("cboProdutoImpressao"));
    dtInicialImpressao = campoDataLmc(pnlImpressao, "dtInicialImpressao");
    dtFinalImpressao = campoDataLmc(pnlImpressao, "dtFinalImpressao");
    txtNumeroLivro = campoNomeado(pnlImpressao, "txtNumeroLivro", 6);
    ui::campoNumerico(txtNumeroLivro, ui::TipoNumero::Inteiro);
    txtFolhaInicial = campoNomeado(pnlImpressao, "txtFolhaInicial", 6);
    ui::campoNumerico(txtFolhaInicial, ui::TipoNumero::Inteiro);
    chkTermoAbertura = new QCheckBox(QStringLiteral("Imp. Termo de Abertura"), pnlImpressao);
    chkTermoAbertura->setObjectName(QStringLiteral("chkTermoAbertura"));
    chkTermoEncerramento = new QCheckBox(QStringLiteral("Imp. Termo de Encerramento"), pnlImpressao);
    chkTermoEncerramento->setObjectName(QStringLiteral("chkTermoEncerramento"));
    fp->addWidget(new QLabel(QStringLiteral("Produto"), pnlImpressao), 0, 0);
    fp->addWidget(cboProdutoImpressao, 0, 1, 1, 3);
    fp->addWidget(new QLabel(QStringLiteral("Data inicial"), pnlImpressao), 1, 0);
    fp->addWidget(dtInicialImpressao, 1, 1);
    fp->addWidget(new QLabel(QStringLiteral("Data final"), pnlImpressao), 1, 2);
    fp->addWidget(dtFinalImpressao, 1, 3);
    fp->addWidget(new QLabel(QStringLiteral("Número do Livro"), pnlImpressao), 2, 0);
    fp->addWidget(txtNumeroLivro, 2, 1);
    fp->addWidget(new QLabel(QStringLiteral("Folha Inicial"), pnlImpressao), 2, 2);
    fp->addWidget(txtFolhaInicial, 2, 3);
    fp->addWidget(chkTermoAbertura, 3, 0, 1, 2);
    fp->addWidget(chkTermoEncerramento, 3, 2, 1, 2);
    auto* okp = new QHBoxLayout;
    btnImprimirLMC = botaoNomeado(pnlImpressao, "btnImprimirLMC", QStringLiteral("Imprimir"));
    btnSairImpressao = botaoNomeado(pnlImpressao, "btnSairImpressao", QStringLiteral("Sair"));
    okp->addWidget(btnImprimirLMC);
    okp->addWidget(btnSairImpressao);
    fp->addLayout(okp, 4, 0, 1, 4);
    paineis->addWidget(pnlImpressao);
    pnlImpressao->hide();
    paineis->addStretch();
    v->addLayout(paineis);

    new ui::EntradaNoCampo(cboProduto, [this] { encherCombustiveis(cboProduto, true); });
    new ui::EntradaNoCampo(cboProdutoIncluir, [this] { encherCombustiveis(cboProdutoIncluir, false); });
    new ui::EntradaNoCampo(cboProdutoImpressao, [this] { encherCombustiveis(cboProdutoImpressao, false); });
    // clicked answers the user and not setChecked, so code that changes the tick would not reload
    // the list.
    connect(chkFiltrarData, &QCheckBox::clicked, this, &T_frmLmcControle::chkFiltrarDataClick);
    connect(btnAlterar, &QPushButton::clicked, this, &T_frmLmcControle::btnAlterarClick);
    connect(btnIncluir, &QPushButton::clicked, this, &T_frmLmcControle::btnIncluirClick);
    // "&Excluir" has no action.
    connect(btnSair, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnImprimir, &QPushButton::clicked, this, &T_frmLmcControle::btnImprimirClick);
    connect(btnOkIncluir, &QPushButton::clicked, this, &T_frmLmcControle::btnOkIncluirClick);
    // Cancelling hides the panel and keeps the chosen fuel, which is still there when the panel is
    // opened again; the date is reset by btnIncluirClick.
    connect(btnCancelarIncluir, &QPushButton::clicked, this, [this] {
        pnlIncluir->hide();
        grdLMC->setFocus();
    });
    connect(btnImprimirLMC, &QPushButton::clicked, this, &T_frmLmcControle::btnImprimirLMCClick);
    connect(btnSairImpressao, &QPushButton::clicked, this, [this] {
        pnlImpressao->hide();
        grdLMC->setFocus();
    });
}

// Both filter dates start at today, but they have no effect on the list until the filter box is
// clicked. The list is loaded here just when no query is set, so an opener that already ran
// carregarTodos does not cause a second load.
void T_frmLmcControle::primeiraExibicao()
{
    const QDate hoje = relogio::hoje();
    dtInicial->setDate(hoje);
    dtFinal->setDate(hoje);
    if (!consulta_)
        carregarTodos();
    grdLMC->setFocus();
}

// Replaces the rows and the model's data in one step, then selects the first row so that "Alterar"
// has a line to work on. An empty result selects nothing, and linhaAtual is then expected to give
// a negative row.
void T_frmLmcControle::mostrar(DataSet d)
{
    dados_ = std::move(d);
    modelo_->setDataSet(dados_);
    if (!dados_.isEmpty())
        grdLMC->selectRow(0);
}

// The query is stored before it runs, so if the load fails consulta_ is still set and a later save
// or inclusion can run it again. The lambda asks for the connection at each run and holds no
// reference to it.
void T_frmLmcControle::carregarTodos()
{
    consulta_ = [] { return postos::diasLMC(_dmp().ConnecDmp); };
    ui::comErroMostrado([this] { mostrar(consulta_()); });
}

// Refills a fuel list while keeping the current choice, matched by its text. The query runs before
// the list is cleared, so when it fails the old items and the choice remain.
void T_frmLmcControle::encherCombustiveis(QComboBox* lista, bool comTodos)
{
    ui::comErroMostrado([&] {
        const QString atual = lista->currentText();
        QStringList itens = postos::itensCombustiveis(_dmp().ConnecDmp);
        if (comTodos)
            itens.prepend(itemTodos);
        // clear and addItems change the current index on the way; with the signals blocked,
        // nothing listening to the list sees those passing values.
        lista->blockSignals(true);
        lista->clear();
        lista->addItems(itens);
        lista->setCurrentIndex(std::max(0, lista->findText(atual)));
        if (!comTodos && lista->findText(atual) < 0)
            lista->setCurrentIndex(-1);
        lista->blockSignals(false);
    });
}

void T_frmLmcControle::chkFiltrarDataClick()
{
    if (cboProduto->currentText() == itemTodos || cboProduto->currentText().isEmpty())
        return;
    if (chkFiltrarData->isChecked()) {
        const QString codigo = postos::codigoDoItem(cboProduto->currentText());
        // The dates and the code are copied into the query, so a reload after a save repeats the
        // period that was applied, even if the fields have been edited since. New values take
        // effect when the box is ticked again.
        const QDate de = dtInicial->date(), ate = dtFinal->date();
        consulta_ = [codigo, de, ate] { return postos::diasLMC(_dmp().ConnecDmp, codigo, de, ate); };
        ui::comErroMostrado([this] { mostrar(consulta_()); });
    } else {
        carregarTodos();
    }
}

void T_frmLmcControle::btnAlterarClick()
{
    const int l = postos_telas::linhaAtual(grdLMC, dados_);
    if (l < 0)
        return;
    // Taken before the sheet opens, because a save replaces dados_ and the row number may then
    // point to another day.
    const int id = int(dados_.field(l, QStringLiteral("id")).asInteger());
    T_frmLMCItem f(this, id);
    // Runs while the sheet is still open. mostrar selects row 0, so the day being edited has to be
    // located and selected after it, not before.
    f.aoSalvar = [this, id] {
        mostrar(consulta_());
        dados_.locate(QStringLiteral("id"), id);
        grdLMC->selectRow(dados_.currentRow());
    };
    // The sheet is a local object and its callback uses this form, so both must last until
    // showModal returns.
    f.showModal();
    grdLMC->setFocus();
}

// Showing the panel comes before the focus, as a hidden list cannot take it; entering the list is
// also what fills it with fuels.
void T_frmLmcControle::btnIncluirClick()
{
    dtIncluir->setDate(relogio::hoje());
    pnlIncluir->show();
    cboProdutoIncluir->setFocus();
}

void T_frmLmcControle::btnOkIncluirClick()
{
    const QString codigo = postos::codigoDoItem(cboProdutoIncluir->currentText());
    if (codigo.isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Escolha o produto!"), QLatin1Char('A'), {mbOk});
        cboProdutoIncluir->setFocus();
        return;
    }
    bool incluiu = false;
    // Insertion and reload share one error guard, so a failure in either leaves the panel open.
    // The reload uses the query in force: with the list filtered to fuel A, a day added for fuel B
    // does not appear.
    if (!ui::comErroMostrado([&] {
            incluiu = postos::incluirDiaLMC(_dmp().ConnecDmp, codigo, dtIncluir->date());
            mostrar(consulta_());
            _dmp().ConnecDmp.close();
        }))
        return;
    // A false result means the day is already in the book. The panel stays open with the focus on
    // the date, so another one can be tried.
    if (!incluiu) {
        T_frmMensagens::Mensagem(postos::mensagemDiaExistente(), QLatin1Char('A'), {mbOk});
        dtIncluir->setFocus();
        return;
    }
    pnlIncluir->hide();
    grdLMC->setFocus();
}

void T_frmLmcControle::btnImprimirClick()
{
    const QDate hoje = relogio::hoje();
    if (txtNumeroLivro->text().isEmpty())
        txtNumeroLivro->setText(QStringLiteral("1"));
    // An empty first page stands for a panel not filled yet, and sets the terms and dates too.
    // Opened on 17 May, the period becomes 1 to 17 May. Once the page has a value, later openings
    // keep what was last entered.
    if (txtFolhaInicial->text().isEmpty()) {
        txtFolhaInicial->setText(QStringLiteral("1"));
        chkTermoAbertura->setChecked(true);
        chkTermoEncerramento->setChecked(true);
        dtInicialImpressao->setDate(QDate(hoje.year(), hoje.month(), 1));
        dtFinalImpressao->setDate(hoje);
    }
    pnlImpressao->show();
    cboProdutoImpressao->setFocus();
}

// Collects the request, checks it, assembles the book and sends the drawn pages to the preview.
// Checks that need no database come first, and each puts the focus on the field to correct.
void T_frmLmcControle::btnImprimirLMCClick()
{
    postos::PedidoLivro p;
    p.codigoProduto = postos::codigoDoItem(cboProdutoImpressao->currentText());
    p.de = dtInicialImpressao->date();
    p.ate = dtFinalImpressao->date();
    p.numeroLivro = txtNumeroLivro->text().trimmed();
    // toInt gives 0 for an empty or unreadable text, and the check for a page below 1 then refuses
    // it.
    p.folhaInicial = txtFolhaInicial->text().toInt();
    p.termoAbertura = chkTermoAbertura->isChecked();
    p.termoEncerramento = chkTermoEncerramento->isChecked();
    p.filial = glb_filial;
    const auto recusar = [](const QString& texto, QWidget* campo) {
        T_frmMensagens::Mensagem(texto, QLatin1Char('A'), {mbOk});
        campo->setFocus();
    };
    if (p.codigoProduto.isEmpty())
        return recusar(QStringLiteral("Escolha o produto!"), cboProdutoImpressao);
    // Equal dates pass, which prints a single day.
    if (p.ate < p.de)
        return recusar(QStringLiteral("A data final não pode ser anterior à data inicial!"), dtFinalImpressao);
    if (p.folhaInicial < 1)
        return recusar(QStringLiteral("Informe a folha inicial!"), txtFolhaInicial);

    // Starts out holding an empty LivroLmc, the first alternative. That value is not read after an
    // error, because the guard below returns first.
    std::variant<postos::LivroLmc, postos::RecusaLivro> livro;
    if (!ui::comErroMostrado([&] {
            Connection& c = _dmp().ConnecDmp;
            livro = postos::montarLivroLMC(c, p);
            if (std::holds_alternative<postos::LivroLmc>(livro)) {
                // The list shows the days being printed.
                const QString codigo = p.codigoProduto;
                // This becomes the stored query, so later saves and inclusions reload the printed
                // period until the filter is clicked. The values are copied because p ends with
                // this handler.
                consulta_ = [codigo, de = p.de, ate = p.ate] { return postos::diasLMC(_dmp().ConnecDmp, codigo, de, ate); };
                mostrar(consulta_());
            }
            c.close();
        }))
        return;
    // A refusal is an answer and not an error: it arrives as the variant's second alternative,
    // with its own message, and the list keeps the rows it had.
    if (const auto* r = std::get_if<postos::RecusaLivro>(&livro)) {
        T_frmMensagens::Mensagem(r->mensagem, QLatin1Char('A'), {mbOk});
        return;
    }
    const report::Document doc = postos_telas::desenharLivroLMC(std::get<postos::LivroLmc>(livro));
    if (doc.pageCount() == 0) {
        // A period without days and neither term ticked.
        T_frmMensagens::Mensagem(QStringLiteral("Não há folhas a imprimir no período selecionado!"), QLatin1Char('I'), {mbOk});
        return;
    }
    report::PreviewWindow::preview(doc, opcoesImpressaoDaEstacao(), QStringLiteral("Livro de Movimentação de Combustíveis - LMC"),
                                   this);
}
