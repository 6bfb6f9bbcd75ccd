/*
 * Lets the operator browse the filiais table in a grid and add, change, view, delete or print
 * branches with a row of buttons. The rows are held in modelo_, filled by recontar(), and the
 * handlers work from that copy instead of querying the row again. Adding and changing are left to
 * a modal T_FrmDados, while a deletion goes through config::excluirFilial. Those handlers then
 * call recontar(), so rows, counts and button rights are refreshed together. The selection is
 * simply the grid's current row, read through linhaAtual().
 */
#include "config/screens/T_FrmFiliais.h"

#include "config/screens/CadastroRelatorio.h"
#include "config/Filiais.h"
#include "config/screens/RelatorioFiliais.h"
#include "config/screens/T_FrmDados.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/access/Access.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// Widgets are created first, then connected, then filled. recontar() has to stay last because it
// uses the buttons, the grid with its model and both status labels.
T_FrmFiliais::T_FrmFiliais(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(glb_titulo);
    auto* layout = new QVBoxLayout(this);
    lblTitulo = new QLabel(QStringLiteral("Manutenção de filiais"), this);
    layout->addWidget(lblTitulo);
    grid = new QTableView(this);
    modelo_.setColumns({{QStringLiteral("grupo"), QStringLiteral("Grupo"), QString()},
                        {QStringLiteral("codigofilial"), QStringLiteral("Filial"), QString()},
                        {QStringLiteral("ativa"), QStringLiteral("Ativa"), QString()},
                        {QStringLiteral("descricao"), QStringLiteral("Descrição"), QString()},
                        {QStringLiteral("empresa"), QStringLiteral("Empresa"), QString()},
                        {QStringLiteral("fantasia"), QStringLiteral("Fantasia"), QString()},
                        {QStringLiteral("cnpj"), QStringLiteral("CNPJ"), QString()},
                        {QStringLiteral("inscricao"), QStringLiteral("I. Estadual"), QString()},
                        {QStringLiteral("cidade"), QStringLiteral("Cidade"), QString()}});
    grid->setModel(&modelo_);
    ui::setupGrid(grid);
    layout->addWidget(grid, 1);

    // Created without a parent because addLayout() below hands its ownership to the main layout;
    // the status row works the same way.
    auto* botoes = new QHBoxLayout;
    BitNovo = new QPushButton(QStringLiteral("&Incluir"), this);
    BitNovo->setToolTip(QStringLiteral("cadastrar nova filial"));
    Bitalterar = new QPushButton(QStringLiteral("&Alterar"), this);
    Bitalterar->setToolTip(QStringLiteral("alterar dados da filial"));
    btVisualizar = new QPushButton(QStringLiteral("&Visualizar"), this);
    btVisualizar->setToolTip(QStringLiteral("visualizar dados da filial"));
    BitExcluir = new QPushButton(QStringLiteral("E&xcluir"), this);
    BitExcluir->setToolTip(QStringLiteral("excluir filial"));
    BitBtn2 = new QPushButton(QStringLiteral("Im&primir"), this);
    BitBtn2->setToolTip(QStringLiteral("imprimir lista de filiais"));
    btAjuda = new QPushButton(QStringLiteral("A&juda"), this);
    btAjuda->setToolTip(QStringLiteral("informações sobre filiais"));
    BitBtn3 = new QPushButton(QStringLiteral("Sair"), this);
    BitBtn3->setToolTip(QStringLiteral("Fechar janela"));
    for (auto* b : {BitNovo, Bitalterar, btVisualizar, BitExcluir, BitBtn2, btAjuda, BitBtn3})
        botoes->addWidget(b);
    layout->addLayout(botoes);
    auto* status = new QHBoxLayout;
    lblCadastradas = new QLabel(this);
    lblAtivas = new QLabel(this);
    status->addWidget(lblCadastradas);
    status->addWidget(lblAtivas);
    layout->addLayout(status);

    connect(BitNovo, &QPushButton::clicked, this, &T_FrmFiliais::BitNovoClick);
    connect(Bitalterar, &QPushButton::clicked, this, &T_FrmFiliais::BitalterarClick);
    connect(btVisualizar, &QPushButton::clicked, this, &T_FrmFiliais::btVisualizarClick);
    connect(BitExcluir, &QPushButton::clicked, this, &T_FrmFiliais::BitExcluirClick);
    connect(BitBtn2, &QPushButton::clicked, this, &T_FrmFiliais::BitBtn2Click);
    connect(btAjuda, &QPushButton::clicked, this, &T_FrmFiliais::btAjudaClick);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::accept);
    recontar();
}

void T_FrmFiliais::recontar()
{
    const bool pode = acesso::temDireito(QStringLiteral("OutFilial"));
    // The right governs the buttons that write. Viewing, printing and help stay available to an
    // operator who lacks it.
    BitNovo->setEnabled(pode);
    Bitalterar->setEnabled(pode);
    BitExcluir->setEnabled(pode);
    // Read before setDataSet(), since replacing the rows can drop the grid's current index. The
    // number is then capped to the new size: if row 4 of five was deleted, min(4, 3) selects row
    // 3. An empty table selects nothing.
    const int atual = linhaAtual();
    modelo_.setDataSet(_dm().ConnecDm.select(QStringLiteral("select * from filiais order by codigofilial")));
    if (modelo_.rowCount() > 0)
        selecionarLinha(std::min(atual, modelo_.rowCount() - 1));
    const auto c = config::contarFiliais(_dm().ConnecDm);
    lblCadastradas->setText(QStringLiteral(" Filiais cadastradas : ") + QString::number(c.cadastradas));
    lblAtivas->setText(QStringLiteral(" Filiais ativas : ") + QString::number(c.ativas));
}

void T_FrmFiliais::selecionarLinha(int row)
{
    grid->setCurrentIndex(modelo_.index(row, 0));
}

// Returns 0 also when the grid has no current row, so 0 does not prove that a row exists. Callers
// compare with rowCount() or recordCount() before reading.
int T_FrmFiliais::linhaAtual() const
{
    return grid->currentIndex().isValid() ? grid->currentIndex().row() : 0;
}

// Copies the current row, column by column, into a new DataSet with the same fields, the form in
// which T_FrmDados::preencher() receives it. With no rows the result has the fields but no record.
DataSet T_FrmFiliais::linhaSelecionada() const
{
    DataSet um(modelo_.dataSet().fields());
    const int row = linhaAtual();
    if (row < modelo_.dataSet().recordCount()) {
        std::vector<QVariant> valores;
        for (int c = 0; c < modelo_.dataSet().fieldCount(); ++c)
            valores.push_back(modelo_.dataSet().value(row, c));
        um.appendRow(std::move(valores));
    }
    return um;
}

void T_FrmFiliais::BitNovoClick()
{
    T_FrmDados dados(T_FrmDados::Modo::NovaFilial, this);
    dados.showModal();
    recontar();
}

void T_FrmFiliais::BitalterarClick()
{
    if (modelo_.rowCount() == 0)
        return;
    T_FrmDados dados(T_FrmDados::Modo::Alteracao, this);
    // The boxes must be filled before showModal(), which returns once the dialog is closed. The
    // dialog's result is not tested, so the list is reloaded after a cancel too.
    dados.preencher(linhaSelecionada());
    dados.showModal();
    recontar();
}

// Opens the same dialog as a change does, but in Visualizacao mode and without a reload
// afterwards.
void T_FrmFiliais::btVisualizarClick()
{
    if (modelo_.rowCount() == 0)
        return;
    T_FrmDados dados(T_FrmDados::Modo::Visualizacao, this);
    dados.preencher(linhaSelecionada());
    dados.showModal();
}

void T_FrmFiliais::BitExcluirClick()
{
    if (modelo_.rowCount() == 0)
        return;
    const QString codigo = modelo_.dataSet().field(linhaAtual(), QStringLiteral("codigofilial")).asString();
    // Branch 00001 is the head office and is refused before the question is asked. For other codes
    // a true answer from Mensagem() leads to the deletion, and recontar() runs after either
    // answer.
    if (codigo == QLatin1String("00001")) {
        T_frmMensagens::Mensagem(QStringLiteral("Impossível excluir matriz !!"), u'C', {mbOk});
        return;
    }
    if (T_frmMensagens::Mensagem(
            QStringLiteral("Essa exclusão impossibilita visualização de movimentação da filial confirma ?"), u'Q',
            {mbNao, mbSim}))
        config::excluirFilial(_dm().ConnecDm, codigo);
    recontar();
}

void T_FrmFiliais::BitBtn2Click()
{
    // The station's print options are fetched first because that can raise DbError, in which case
    // no report is built. The report itself takes the rows already in the grid, so it shows the
    // state of the last recontar().
    report::PrintOptions opcoes;
    try {
        opcoes = cadastro::opcoesImpressaoEstacao();
    } catch (const DbError& e) {
        cadastro::avisarErroBanco(e);
        return;
    }
    const report::TextReport r = config::relatorioFiliais(modelo_.dataSet());
    report::PreviewWindow::preview(r.document(), opcoes);
}

void T_FrmFiliais::btAjudaClick()
{
    T_frmMensagens::Mensagem(
        QStringLiteral("Aqui você pode fazer o cadastro da matriz e suas filiais. Quando é cadastrada uma "
                       "filial o sistema repassa os produtos automaticamente para nova filial."),
        u'I', {mbOk});
}
