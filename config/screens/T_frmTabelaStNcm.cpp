/*
 * Keeps the tax situation of each NCM by state, with its group, description and five rates, and
 * lets operators with the manager right change it. Showing the window runs FormShow, which enables
 * or disables the editing buttons; activation then queues FormActivate, which reads the table and
 * offers a load when it is empty. btFiltrarClick refills the shared list and mostrarLista displays
 * it. The editing panel takes its mode from its title: btCadastrarClick and btAlterarClick write
 * it, btSalvarClick decides by its first three letters, and btCancelarClick resets and hides the
 * panel.
 */
#include "config/screens/T_frmTabelaStNcm.h"

#include "config/ClassesFiscais.h"
#include "config/TabelasFiscais.h"
#include "config/screens/CamposFiscais.h"
#include "config/screens/Filtragem.h"
#include "config/screens/CargaTela.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/access/Access.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"
#include "platform/db/TextoDoErro.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

// Lives from the first call to the end of the program, so the rows outlast the window. Grid,
// editing and deletion all refer to the current row of this object.
DataSet& cdsStNcm()
{
    static DataSet lista;
    return lista;
}

namespace {

// The table of this screen is reached through this connection; only the state of the branch is
// read through another one, in btCadastrarClick.
Connection& conexaoSt()
{
    return _dm10().ConnecDm10;
}

// Shared by saving and deleting, so both report a database failure with the same opening words.
void erro(const DbError& e)
{
    T_frmMensagens::Mensagem(
        QStringLiteral("Erro ao gravar. Informe o erro abaixo ao suporte :\r") + db::textoAoOperador(e), u'E', {mbOk});
}

} // namespace

T_frmTabelaStNcm::T_frmTabelaStNcm(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmTabelaStNcm"));
    setWindowTitle(QStringLiteral("TOLV.net"));
    resize(900, 600);
    setFocusColouring(true);
    auto* titulo = rotuloTitulo(QStringLiteral("Tabela de Situação Tributária por NCM"), this);
    lblContador = new QLabel(QStringLiteral("0 registros"), this);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    modelo_ = new DataSetModel(this);
    modelo_->setColumns({{QStringLiteral("estado"), QStringLiteral("UF")},
                         {QStringLiteral("nbmsh"), QStringLiteral("NCM")},
                         {QStringLiteral("descricao"), QStringLiteral("Descrição")},
                         {QStringLiteral("aliquotainterna"), QStringLiteral("aliquotainterna")},
                         {QStringLiteral("aliquotaimportacao"), QStringLiteral("aliquotaimportacao")},
                         {QStringLiteral("aliquota4"), QStringLiteral("aliquota4")},
                         {QStringLiteral("aliquota7"), QStringLiteral("aliquota7")},
                         {QStringLiteral("aliquota12"), QStringLiteral("aliquota12")},
                         {QStringLiteral("grupo"), QStringLiteral("grupo")}});
    DBGrid1->setModel(modelo_);
    ui::setupGrid(DBGrid1, cdsStNcm());

    // The options come back in the order of the labels given here: 0 Descrição, 1 Grupo, 2 NCM.
    // Labels and indexes must be moved together.
    const config::Filtragem filtragem =
        config::criarFiltragem(this, {QStringLiteral("Descrição"), QStringLiteral("Grupo"), QStringLiteral("NCM")});
    rgFiltragem = filtragem.grupo;
    rbDescricao = filtragem.opcoes[0];
    rbGrupo = filtragem.opcoes[1];
    rbNcm = filtragem.opcoes[2];
    txtValor = filtragem.valor;
    btFiltrar = filtragem.botao;
    QHBoxLayout* filtro = filtragem.linha;

    pnlCadastro = new QFrame(this);
    pnlCadastro->setFrameShape(QFrame::StyledPanel);
    lblTitulo = new QLabel(pnlCadastro);
    txtNcm = new QLineEdit(pnlCadastro);
    txtNcm->setObjectName(QStringLiteral("txtNcm"));
    txtNcm->setMaxLength(100);
    memDescricao = new QPlainTextEdit(pnlCadastro);
    memDescricao->setObjectName(QStringLiteral("memDescricao"));
    memDescricao->setTabChangesFocus(true);
    memDescricao->setMaximumHeight(60);
    // A QPlainTextEdit has no maximum length, so the limit of 200 is applied after each change.
    // Pasting 250 characters leaves the first 200; setPlainText raises textChanged again, but that
    // inner call sees 200, which is not above the limit, and stops. The cursor is sent to the end
    // because setPlainText puts it back at the start, where further typing would go.
    connect(memDescricao, &QPlainTextEdit::textChanged, this, [this] {
        if (memDescricao->toPlainText().size() > 200) {
            QString t = memDescricao->toPlainText().left(200);
            memDescricao->setPlainText(t);
            memDescricao->moveCursor(QTextCursor::End);
        }
    });
    cboUF = new QComboBox(pnlCadastro);
    cboUF->setObjectName(QStringLiteral("cboUF"));
    // Free text is accepted next to the listed states. NoInsert keeps what is typed from being
    // added to the list.
    cboUF->setEditable(true);
    cboUF->setInsertPolicy(QComboBox::NoInsert);
    cboUF->addItems({QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AM"), QStringLiteral("AP"),
                     QStringLiteral("BA"), QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"),
                     QStringLiteral("GO"), QStringLiteral("MA"), QStringLiteral("MG"), QStringLiteral("MS"),
                     QStringLiteral("MT"), QStringLiteral("PA"), QStringLiteral("PB"), QStringLiteral("PE"),
                     QStringLiteral("PI"), QStringLiteral("PR"), QStringLiteral("RJ"), QStringLiteral("RN"),
                     QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("RS"), QStringLiteral("SC"),
                     QStringLiteral("SP"), QStringLiteral("SE"), QStringLiteral("TO")});
    // Starting value only: btCadastrarClick replaces it with the state of the branch when one is
    // found.
    cboUF->setCurrentText(QStringLiteral("PE"));
    // lineEdit() returns null until the combo is editable, so setEditable has to come first, here
    // and for the group.
    cboUF->lineEdit()->setMaxLength(2);
    ui::campoMaiusculo(cboUF->lineEdit());
    cboGrupo = new QComboBox(pnlCadastro);
    cboGrupo->setObjectName(QStringLiteral("cboGrupo"));
    cboGrupo->setEditable(true);
    cboGrupo->setInsertPolicy(QComboBox::NoInsert);
    cboGrupo->addItem(QStringLiteral("MATERIAIS DE CONSTRUCAO"));
    cboGrupo->lineEdit()->setMaxLength(30);
    ui::campoMaiusculo(cboGrupo->lineEdit());
    txtAliquotaInterna = campos::caixaDecimal(pnlCadastro);
    txtImportacao = campos::caixaDecimal(pnlCadastro);
    txtAliquota4 = campos::caixaDecimal(pnlCadastro);
    txtAliquota7 = campos::caixaDecimal(pnlCadastro);
    txtAliquota12 = campos::caixaDecimal(pnlCadastro);
    txtAliquotaInterna->setObjectName(QStringLiteral("txtAliquotaInterna"));
    txtImportacao->setObjectName(QStringLiteral("txtImportacao"));
    txtAliquota4->setObjectName(QStringLiteral("txtAliquota4"));
    txtAliquota7->setObjectName(QStringLiteral("txtAliquota7"));
    txtAliquota12->setObjectName(QStringLiteral("txtAliquota12"));
    auto* fc = new QFormLayout;
    fc->addRow(QStringLiteral("NCM :"), txtNcm);
    fc->addRow(QStringLiteral("UF :"), cboUF);
    fc->addRow(QStringLiteral("Grupo :"), cboGrupo);
    fc->addRow(QStringLiteral("Descrição :"), memDescricao);
    auto* taxas = new QHBoxLayout;
    // The labels are plain char literals with accented letters, hence fromUtf8. Each box starts at
    // 0.00 so that a rate left alone still holds a number when btSalvarClick reads it.
    for (auto [rotulo, caixa] : {std::pair{"Alíquota Interna :", txtAliquotaInterna},
                                 std::pair{"Importação :", txtImportacao}, std::pair{"Alíquota 4 :", txtAliquota4},
                                 std::pair{"Alíquota 7 :", txtAliquota7}, std::pair{"Alíquota 12 :", txtAliquota12}}) {
        caixa->setText(QStringLiteral("0.00"));
        taxas->addWidget(new QLabel(QString::fromUtf8(rotulo) + QStringLiteral(" %"), pnlCadastro));
        taxas->addWidget(caixa);
    }
    fc->addRow(taxas);
    btSalvar = new QPushButton(QStringLiteral("Cadastrar"), pnlCadastro);
    btCancelar = new QPushButton(QStringLiteral("&Cancelar"), pnlCadastro);
    auto* bc = new QHBoxLayout;
    bc->addStretch();
    bc->addWidget(btSalvar);
    bc->addWidget(btCancelar);
    auto* lc = new QVBoxLayout(pnlCadastro);
    lc->addWidget(lblTitulo);
    lc->addLayout(fc);
    lc->addLayout(bc);
    pnlCadastro->hide();
    // Each call places the second control right after the first, so the chain has to be built from
    // start to end. It is needed because the boxes were created in another order: the description
    // exists before the state and the group, but is visited after them.
    setTabOrder(txtNcm, cboUF);
    setTabOrder(cboUF, cboGrupo);
    setTabOrder(cboGrupo, memDescricao);
    setTabOrder(memDescricao, txtAliquotaInterna);
    setTabOrder(txtAliquotaInterna, txtImportacao);
    setTabOrder(txtImportacao, txtAliquota4);
    setTabOrder(txtAliquota4, txtAliquota7);
    setTabOrder(txtAliquota7, txtAliquota12);
    setTabOrder(txtAliquota12, btSalvar);

    btCadastrar = new QPushButton(QStringLiteral("&Cadastrar"), this);
    btAlterar = new QPushButton(QStringLiteral("&Alterar"), this);
    btnExcluir = new QPushButton(QStringLiteral("&Excluir"), this);
    btFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btCadastrar);
    botoes->addWidget(btAlterar);
    botoes->addWidget(btnExcluir);
    botoes->addStretch();
    botoes->addWidget(btFechar);

    auto* tela = new QVBoxLayout(this);
    tela->addWidget(titulo);
    tela->addLayout(filtro);
    tela->addWidget(lblContador);
    tela->addWidget(DBGrid1, 1);
    tela->addWidget(pnlCadastro);
    tela->addLayout(botoes);
    pnlAguarde = new PainelAguarde(this);

    connect(btFiltrar, &QPushButton::clicked, this, &T_frmTabelaStNcm::btFiltrarClick);
    connect(btCadastrar, &QPushButton::clicked, this, &T_frmTabelaStNcm::btCadastrarClick);
    connect(btAlterar, &QPushButton::clicked, this, &T_frmTabelaStNcm::btAlterarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &T_frmTabelaStNcm::btnExcluirClick);
    connect(btSalvar, &QPushButton::clicked, this, &T_frmTabelaStNcm::btSalvarClick);
    connect(btCancelar, &QPushButton::clicked, this, &T_frmTabelaStNcm::btCancelarClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::accept);
    // Shows the rows kept from an earlier window, if there are some, until FormActivate reads the
    // table.
    mostrarLista();
}

// The right is asked for again at every show, so a window that is hidden and shown later picks up
// a change.
void T_frmTabelaStNcm::showEvent(QShowEvent* e)
{
    ui::Form::showEvent(e);
    FormShow();
}

// Starts from no right, so a failed query ends like a refusal: the error is shown and the three
// buttons are disabled. Filtering and reading stay available.
void T_frmTabelaStNcm::FormShow()
{
    // The right is held only when it is "S": any other value consults only.
    bool gerente = false;
    try {
        gerente = acesso::temDireito(QStringLiteral("gerente"));
    } catch (const DbError& e) {
        T_frmMensagens::Mensagem(db::textoAoOperador(e), u'E', {mbOk});
    }
    // The save button needs no test of its own, because the panel holding it is opened only by two
    // of these three.
    for (QPushButton* b : {btnExcluir, btCadastrar, btAlterar})
        b->setEnabled(gerente);
}

// Hands the list to the grid and goes to its first row. The row calls are skipped for an empty
// list, where row 0 does not exist, but the counter is written in both cases.
void T_frmTabelaStNcm::mostrarLista()
{
    modelo_->setDataSet(cdsStNcm());
    if (cdsStNcm().recordCount() > 0) {
        cdsStNcm().setCurrentRow(0);
        DBGrid1->setCurrentIndex(modelo_->index(0, 0));
    }
    lblContador->setText(QString::number(cdsStNcm().recordCount()) + QStringLiteral(" registros ."));
}

// The same event announces gaining and losing activation; only the gain counts. Queuing lets the
// event finish before FormActivate opens a box.
void T_frmTabelaStNcm::changeEvent(QEvent* e)
{
    ui::Form::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && !perguntouCarga_)
        QMetaObject::invokeMethod(this, &T_frmTabelaStNcm::FormActivate, Qt::QueuedConnection);
}

void T_frmTabelaStNcm::FormActivate()
{
    if (perguntouCarga_)
        return;
    // Set ahead of the query and the question, since each box that closes activates the window
    // again and would bring a second question. The flag belongs to the window object, so a new
    // window asks again.
    perguntouCarga_ = true;
    try {
        // Without a filter, a single row proves that the table is not empty. This select also
        // replaces whatever rows an earlier window left.
        cdsStNcm() = conexaoSt().select(QStringLiteral("select * from tabelastncm limit 1"));
    } catch (const DbError& e) {
        T_frmMensagens::Mensagem(db::textoAoOperador(e), u'I', {mbOk});
        return;
    }
    // The second operand runs only for an empty list, so a filled table never brings up the
    // question.
    if (cdsStNcm().isEmpty() &&
        T_frmMensagens::Mensagem(QStringLiteral("Tabela Situação Tributária por ncm está vazia ! Pressione [SIM] para "
                                                "iniciar a carga da tabela. "),
                                 u'Q', {mbNao, mbSim})) {
        // A successful load is followed by the filter, which displays the list itself; the return
        // below avoids doing it twice.
        if (carga::executar(pnlAguarde, config::scriptStNcm()))
            btFiltrarClick();
        return;
    }
    mostrarLista();
}

// Descrição is used when neither Grupo nor NCM is checked. The assignment comes after the query
// has returned, so an error leaves the previous list untouched and the grid still agrees with it.
void T_frmTabelaStNcm::btFiltrarClick()
{
    const auto campo = rbGrupo->isChecked() ? config::FiltroStNcm::Grupo
                       : rbNcm->isChecked() ? config::FiltroStNcm::Ncm
                                            : config::FiltroStNcm::Descricao;
    try {
        cdsStNcm() = config::filtrarStNcm(conexaoSt(), campo, txtValor->text());
    } catch (const DbError& e) {
        T_frmMensagens::Mensagem(db::textoAoOperador(e), u'E', {mbOk});
        return;
    }
    mostrarLista();
}

// Opens the panel for a new row. The state is only a convenience: when the branch has none, or
// reading it fails, the combo keeps its value and the panel opens all the same.
void T_frmTabelaStNcm::btCadastrarClick()
{
    try {
        const QString uf = config::estadoDaFilial(_dm().ConnecDm, glb_filial);
        if (!uf.isEmpty())
            cboUF->setCurrentText(uf);
    } catch (const DbError& e) {
        T_frmMensagens::Mensagem(db::textoAoOperador(e), u'E', {mbOk});
    }
    // The first three letters, "Cad", select the insertion in btSalvarClick; changing this text
    // means changing that test too.
    lblTitulo->setText(QStringLiteral("Cadastro"));
    btSalvar->setText(QStringLiteral("Cadastrar"));
    pnlCadastro->show();
    txtNcm->setFocus();
}

// Loads the current row into the panel. An empty list has no row to read, so it is refused before
// a field is touched.
void T_frmTabelaStNcm::btAlterarClick()
{
    DataSet& l = cdsStNcm();
    if (l.isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Nenhum ítem na grade !"), u'C', {mbOk});
        return;
    }
    // The small initial matters: btSalvarClick compares with "alt" and the comparison is case
    // sensitive.
    lblTitulo->setText(QStringLiteral("alteração"));
    btSalvar->setText(QStringLiteral("Alterar"));
    txtNcm->setText(l.field(QStringLiteral("nbmsh")).asString());
    cboUF->setCurrentText(l.field(QStringLiteral("estado")).asString());
    cboGrupo->setCurrentText(l.field(QStringLiteral("grupo")).asString());
    memDescricao->setPlainText(l.field(QStringLiteral("descricao")).asString());
    txtAliquotaInterna->setText(l.field(QStringLiteral("aliquotainterna")).asCurrency().toString(2));
    txtImportacao->setText(l.field(QStringLiteral("aliquotaimportacao")).asCurrency().toString(2));
    txtAliquota4->setText(l.field(QStringLiteral("aliquota4")).asCurrency().toString(2));
    txtAliquota7->setText(l.field(QStringLiteral("aliquota7")).asCurrency().toString(2));
    txtAliquota12->setText(l.field(QStringLiteral("aliquota12")).asCurrency().toString(2));
    pnlCadastro->show();
    txtNcm->setFocus();
}

void T_frmTabelaStNcm::btSalvarClick()
{
    // The four texts are given by position: state, NCM, description, group. As they are all
    // strings, the compiler would not notice two of them swapped. The five rates start empty and
    // are filled by the loop below.
    config::StNcm r{
        cboUF->currentText(), txtNcm->text(), memDescricao->toPlainText(), cboGrupo->currentText(), {}, {}, {}, {}, {}};
    // Pairs each box with the member it fills, so a new rate needs its box and its member added
    // together. The loop ends at the first box that cannot be read and puts the focus there; the
    // database has not been touched at that point.
    for (auto [caixa, destino] :
         {std::pair{txtAliquotaInterna, &r.aliquotainterna}, std::pair{txtImportacao, &r.aliquotaimportacao},
          std::pair{txtAliquota4, &r.aliquota4}, std::pair{txtAliquota7, &r.aliquota7},
          std::pair{txtAliquota12, &r.aliquota12}}) {
        // The test asks whether a value was obtained at all, not whether it is zero, so 0.00
        // passes.
        auto v = config::valorAliquota(caixa->text());
        if (!v) {
            T_frmMensagens::Mensagem(QStringLiteral("Valor inválido: ") + caixa->text() +
                                         QStringLiteral(" ! Digite um número."),
                                     u'C', {mbOk});
            caixa->setFocus();
            return;
        }
        *destino = *v;
    }
    // "Cadastro" gives "Cad" and "alteração" gives "alt". With another title neither branch would
    // run: nothing would be written, yet the panel would still close.
    const QString modo = lblTitulo->text().left(3);
    try {
        if (modo == QLatin1String("Cad")) {
            config::incluirStNcm(conexaoSt(), r);
        } else if (modo == QLatin1String("alt")) {
            // The key "inc" comes from the row that is current now, not from the panel, so the
            // current row must not move between opening the panel and saving. A result of 0 keeps
            // the panel open with the typed values.
            if (config::alterarStNcm(conexaoSt(), cdsStNcm().field(QStringLiteral("inc")).asInteger(), r) == 0) {
                T_frmMensagens::Mensagem(
                    QStringLiteral(
                        "O registro não foi encontrado: outro terminal pode tê-lo excluído.\rNada foi gravado."),
                    u'E', {mbOk});
                return;
            }
            btFiltrarClick();
        }
    } catch (const DbError& e) {
        erro(e);
        return;
    }
    // Reached only after a write without error; each failure above returns first and leaves the
    // typed values for another try.
    btCancelarClick();
}

// Sets the rates to 0.00 instead of clearing them, so that the next entry starts from valid
// numbers. State and group keep their last values, and the title stays, since both ways of opening
// the panel write it again.
void T_frmTabelaStNcm::btCancelarClick()
{
    txtNcm->clear();
    memDescricao->clear();
    for (QLineEdit* c : {txtAliquotaInterna, txtImportacao, txtAliquota4, txtAliquota7, txtAliquota12})
        c->setText(QStringLiteral("0.00"));
    pnlCadastro->hide();
}

// Deletes the current row of the list by its key, after a confirmation.
void T_frmTabelaStNcm::btnExcluirClick()
{
    // Emptiness is tested first, so the question never appears without a row to delete.
    if (cdsStNcm().isEmpty() || !T_frmMensagens::Mensagem(QStringLiteral("Confirma exclusão ? "), u'Q', {mbNao, mbSim}))
        return;
    try {
        // A result of 0 is reported but does not return: the list is read again below, so a row
        // that is already gone also leaves the grid.
        if (config::excluirStNcm(conexaoSt(), cdsStNcm().field(QStringLiteral("inc")).asInteger()) == 0)
            T_frmMensagens::Mensagem(
                QStringLiteral("O registro não foi encontrado: outro terminal pode tê-lo excluído."), u'E', {mbOk});
    } catch (const DbError& e) {
        erro(e);
        return;
    }
    // A database error returns before this point, so the grid then keeps its rows. After the new
    // reading the first row is current again.
    btFiltrarClick();
}
