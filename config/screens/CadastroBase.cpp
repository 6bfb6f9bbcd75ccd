/*
 * Builds the common window of a register: a title, a grid over lista_, an edit panel that starts
 * hidden and a row of action buttons. A screen adds its columns, fields and extra buttons through
 * the helper methods. No separate mode is stored: modo() reads it from which widgets are hidden,
 * so the panel should be opened and closed through abrirPainel and fecharPainel. carregarLista
 * refills the grid and executar performs a write; both show database errors themselves and report
 * the outcome as a bool.
 */
#include "config/screens/CadastroBase.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/access/Access.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"
#include "platform/db/TextoDoErro.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

CadastroBase::CadastroBase(DataSet& lista, QWidget* parent) : ui::Form(parent), lista_(lista)
{
    resize(640, 480);

    pnlTitulo = new QFrame(this);
    pnlTitulo->setAutoFillBackground(true);
    QPalette branco = pnlTitulo->palette();
    branco.setColor(QPalette::Window, Qt::white);
    pnlTitulo->setPalette(branco);
    lblTitulo = rotuloTitulo(QString(), pnlTitulo);
    auto* titulo = new QHBoxLayout(pnlTitulo);
    titulo->addWidget(lblTitulo);
    titulo->addStretch();

    DBGrid1 = new QTableView(this);
    modelo_ = new DataSetModel(this);
    DBGrid1->setModel(modelo_);
    ui::setupGrid(DBGrid1, lista_);

    pnlEdicao = new QFrame(this);
    pnlEdicao->setFrameShape(QFrame::StyledPanel);
    lblFaixa = new QLabel(pnlEdicao);
    lblFaixa->setAutoFillBackground(true);
    QPalette faixa = lblFaixa->palette();
    faixa.setColor(QPalette::Window, QColor(0, 0, 128));
    faixa.setColor(QPalette::WindowText, Qt::white);
    lblFaixa->setPalette(faixa);
    // Starts empty; adicionarCampo adds the rows.
    formEdicao_ = new QFormLayout;
    btnConfirmaInclusao = new QPushButton(QStringLiteral("&Ok"), pnlEdicao);
    btnConfirmaAlteracao = new QPushButton(QStringLiteral("&Alterar"), pnlEdicao);
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), pnlEdicao);
    auto* botoesEdicao = new QHBoxLayout;
    botoesEdicao->addStretch();
    botoesEdicao->addWidget(btnConfirmaInclusao);
    botoesEdicao->addWidget(btnConfirmaAlteracao);
    botoesEdicao->addWidget(btnCancelar);
    auto* edicao = new QVBoxLayout(pnlEdicao);
    edicao->addWidget(lblFaixa);
    edicao->addLayout(formEdicao_);
    edicao->addLayout(botoesEdicao);
    pnlEdicao->hide();
    // The two confirm buttons take turns, and abrirPainel decides which one shows.
    btnConfirmaAlteracao->hide();
    // This constructor connects only the Cancelar and Fechar buttons.
    connect(btnCancelar, &QPushButton::clicked, this, &CadastroBase::fecharPainel);

    pnlAcoes = new QFrame(this);
    btnNovo = new QPushButton(QStringLiteral("&Novo"), pnlAcoes);
    btnAlterar = new QPushButton(QStringLiteral("&Alterar"), pnlAcoes);
    btnExcluir = new QPushButton(QStringLiteral("E&xcluir"), pnlAcoes);
    btnImprimir = new QPushButton(QStringLiteral("Im&primir"), pnlAcoes);
    btnFechar = new QPushButton(QStringLiteral("&Fechar"), pnlAcoes);
    auto* acoes = new QHBoxLayout(pnlAcoes);
    for (QPushButton* b : {btnNovo, btnAlterar, btnExcluir, btnImprimir})
        acoes->addWidget(b);
    // The stretch and btnFechar must remain the last two items, because adicionarAcao counts back
    // from the end.
    acoes->addStretch();
    acoes->addWidget(btnFechar);
    linhaAcoes_ = acoes;
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::accept);

    // The title takes index 0 of this layout, and usarEscolhaFilial relies on that to place its
    // row just below.
    auto* tela = new QVBoxLayout(this);
    tela->addWidget(pnlTitulo);
    tela->addWidget(DBGrid1, 1);
    tela->addWidget(pnlEdicao);
    tela->addWidget(pnlAcoes);
}

CadastroBase::Modo CadastroBase::modo() const
{
    // isHidden tells whether the panel itself was hidden, so the answer holds even while the
    // window is not on screen. isVisible would be false then.
    if (pnlEdicao->isHidden())
        return Modo::Navegando;
    return btnConfirmaInclusao->isHidden() ? Modo::Alterando : Modo::Novo;
}

QString CadastroBase::filialEscolhida() const
{
    if (!cboFilial)
        return glb_filial;
    // The entries begin with the branch code, so "00001 Matriz" gives "00001". The box is
    // editable, so typed text is cut in the same way.
    return cboFilial->currentText().left(5);
}

void CadastroBase::selecionarLinha(int linha)
{
    // A row outside the list is ignored and the selection stays.
    if (linha < 0 || linha >= lista_.recordCount())
        return;
    // The dataset's current row and the grid's selection are moved together so that they point to
    // the same record.
    lista_.setCurrentRow(linha);
    DBGrid1->setCurrentIndex(modelo_->index(linha, 0));
}

void CadastroBase::definirTitulo(const QString& titulo)
{
    lblTitulo->setText(titulo);
}

void CadastroBase::definirColunas(std::vector<DataSetModel::Column> colunas)
{
    modelo_->setColumns(std::move(colunas));
}

void CadastroBase::usarEscolhaFilial(const QString& rotulo)
{
    lblFilial = new QLabel(rotulo, this);
    cboFilial = new QComboBox(this);
    cboFilial->setEditable(true); // starts with glb_filial as its text; entries come when it is entered
    cboFilial->setMinimumWidth(260);
    // The filter lets eventFilter see the focus arriving, which is when the branches are loaded.
    cboFilial->installEventFilter(this);
    auto* linha = new QHBoxLayout;
    linha->addWidget(lblFilial);
    linha->addWidget(cboFilial);
    linha->addStretch();
    static_cast<QVBoxLayout*>(layout())->insertLayout(1, linha);
    // The flag keeps a refill of the entries from reloading the list.
    connect(cboFilial, &QComboBox::activated, this, [this](int) {
        if (!preenchendoFiliais_)
            recarregar();
    });
}

void CadastroBase::adicionarCampo(const QString& rotulo, QWidget* campo)
{
    campo->setParent(pnlEdicao);
    formEdicao_->addRow(rotulo, campo);
}

void CadastroBase::adicionarAcao(QPushButton* botao)
{
    botao->setParent(pnlAcoes);
    auto* acoes = static_cast<QHBoxLayout*>(linhaAcoes_);
    // With the four standard buttons the layout has 6 items, so the new one goes in at 4: after
    // btnImprimir and before the stretch. Later ones follow in the order they are added.
    acoes->insertWidget(acoes->count() - 2, botao);
}

void CadastroBase::somenteLista(QComboBox* combo)
{
    combo->setEditable(false);
    combo->installEventFilter(this);
    // eventFilter recognises these boxes by this property and needs the filter installed above;
    // one without the other has no effect.
    combo->setProperty("somenteLista", true);
}

// A right that cannot be read counts as not held: the error is shown and the answer is false.
bool CadastroBase::temDireito(const QString& coluna)
{
    try {
        return acesso::temDireito(coluna);
    } catch (const DbError& e) {
        cadastro::avisarErroBanco(e);
        return false;
    }
}

void CadastroBase::keyPressEvent(QKeyEvent* event)
{
    // With the panel open, Esc cancels the edit and goes no further, so the window does not close.
    // Using click() also runs whatever else is connected to the button.
    if (escCancela_ && event->key() == Qt::Key_Escape && !pnlEdicao->isHidden()) {
        btnCancelar->click();
        return;
    }
    ui::Form::keyPressEvent(event);
}

void CadastroBase::exigirDireito(const QString& coluna)
{
    // Read once for the three buttons that change data; btnImprimir and btnFechar are not
    // affected.
    const bool tem = temDireito(coluna);
    btnNovo->setEnabled(tem);
    btnAlterar->setEnabled(tem);
    btnExcluir->setEnabled(tem);
}

bool CadastroBase::carregarLista(Connection& conexao, const QString& sql, const Params& params)
{
    // Must be read before lista_ is replaced below.
    const int anterior = lista_.currentRow();
    try {
        // If the select throws, the assignment does not happen and the former rows stay in the
        // grid.
        lista_ = conexao.select(sql, params);
    } catch (const DbError& e) {
        aviso(QStringLiteral("Erro ao ler a lista. Informe o erro abaixo ao suporte :\r") + db::textoAoOperador(e),
              u'E');
        return false;
    }
    modelo_->setDataSet(lista_);
    // The position is kept, not the record: row 3 stays row 3 even if another record is now there.
    // If row 7 was current and only 5 rows return, the selection goes to row 0.
    const int linha = anterior >= 0 && anterior < lista_.recordCount() ? anterior : 0;
    lista_.setCurrentRow(linha);
    if (lista_.recordCount() > 0)
        DBGrid1->setCurrentIndex(modelo_->index(linha, 0));
    return true;
}

void CadastroBase::preencherFiliais()
{
    if (!cboFilial)
        return;
    DataSet filiais;
    try {
        filiais = _dm().ConnecDm.select(QStringLiteral("SELECT * from filiais order by codigofilial"));
    } catch (const DbError& e) {
        cadastro::avisarErroBanco(e);
        return; // the chooser keeps its text
    }
    // With no branches the present entries and text are kept.
    if (filiais.isEmpty())
        return;
    QStringList entradas;
    // The code must come first, as filialEscolhida and the search below use the first five
    // characters.
    for (filiais.first(); !filiais.eof(); filiais.next())
        entradas << filiais.field(QStringLiteral("codigofilial")).asString() + u' ' +
                        filiais.field(QStringLiteral("descricao")).asString();
    QStringList atuais;
    for (int i = 0; i < cboFilial->count(); ++i)
        atuais << cboFilial->itemText(i);
    if (atuais == entradas)
        return; // the same branches: the choice being made stays as it is
    // Raised before the box is changed and lowered at the end, with no return in between; left
    // raised, it would stop later choices from reloading the list.
    preenchendoFiliais_ = true;
    // Saved first because clear() also empties the text.
    const QString texto = cboFilial->currentText();
    cboFilial->clear();
    cboFilial->addItems(entradas);
    // Only the code is compared, so "00001" finds "00001 Matriz", and a renamed branch is still
    // found. Without a match the former text is put back.
    int k = cboFilial->findText(texto.left(5), Qt::MatchStartsWith);
    if (k >= 0)
        cboFilial->setCurrentIndex(k);
    else
        cboFilial->setEditText(texto);
    preenchendoFiliais_ = false;
}

// Expects Novo or Alterando. Any other mode hides both confirm buttons, and modo() would then
// answer Alterando.
void CadastroBase::abrirPainel(Modo modo, const QString& faixa)
{
    btnConfirmaInclusao->setVisible(modo == Modo::Novo);
    btnConfirmaAlteracao->setVisible(modo == Modo::Alterando);
    lblFaixa->setText(faixa);
    // Blocks the action buttons so that no second operation starts while the panel is open;
    // fecharPainel enables them again.
    pnlAcoes->setEnabled(false);
    pnlEdicao->show();
}

// Does not clear the fields, which keep their contents until something else sets them.
void CadastroBase::fecharPainel()
{
    pnlEdicao->hide();
    pnlAcoes->setEnabled(true);
}

void CadastroBase::aviso(const QString& texto, QChar tipo)
{
    // The last text shown stays in mensagem, for questions as well.
    mensagem = texto;
    T_frmMensagens::Mensagem(texto, tipo, {mbOk});
}

bool CadastroBase::pergunta(const QString& texto)
{
    mensagem = texto;
    return T_frmMensagens::Mensagem(texto, u'Q', {mbNao, mbSim});
}

// A false result has already been explained to the user, so the caller needs only to stop. With
// umaLinha set, a statement that touches no row also counts as a failure; without it, zero rows is
// a success.
bool CadastroBase::executar(Connection& conexao, const QString& sql, const Params& params, bool umaLinha)
{
    qint64 linhas = 0;
    try {
        linhas = conexao.exec(sql, params);
    } catch (const DbError& e) {
        aviso(QStringLiteral("Erro ao gravar. Informe o erro abaixo ao suporte :\r") + db::textoAoOperador(e), u'E');
        return false;
    }
    if (umaLinha && linhas == 0) {
        aviso(QStringLiteral("O registro não foi encontrado: outro terminal pode tê-lo alterado ou excluído.\r"
                             "Nada foi gravado."),
              u'E');
        return false;
    }
    return true;
}

void CadastroBase::imprimirLista(const QString& tituloRelatorio, const QString& tituloCabecalho,
                                 const QString& linhaColunas, const cadastro::LinhaRelatorio& linha)
{
    // The heading takes the whole text of the chooser, not just the five-character code.
    const QString textoFilial = cboFilial ? cboFilial->currentText() : glb_filial;
    report::ListFrame quadro;
    report::PrintOptions opcoes;
    try {
        // Both calls are inside the try, so a database error ends the printing before any preview
        // opens.
        quadro = cadastro::quadroListaFilial(tituloCabecalho, linhaColunas, textoFilial);
        opcoes = cadastro::opcoesImpressaoEstacao();
    } catch (const DbError& e) {
        cadastro::avisarErroBanco(e);
        return;
    }
    // Prints the rows already loaded in lista_, without a new query.
    report::TextReport r = cadastro::montarRelatorioLista(tituloRelatorio, quadro, lista_, linha);
    report::PreviewWindow::preview(r.document(), opcoes, QStringLiteral("Prévia de Impressão"), this);
}

bool CadastroBase::eventFilter(QObject* watched, QEvent* event)
{
    // Runs at each focus, so new branches appear without reopening the window. The event is not
    // consumed and goes on to the box.
    if (watched == cboFilial && event->type() == QEvent::FocusIn)
        preencherFiliais();
    if (event->type() == QEvent::KeyPress && watched->property("somenteLista").toBool()) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Returning true swallows the key, so typing or arrow keys cannot change the choice;
        // Return and Enter pass through.
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
            return true;
    }
    return ui::Form::eventFilter(watched, event);
}
