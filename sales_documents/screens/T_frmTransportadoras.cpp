#include "sales_documents/screens/T_frmTransportadoras.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/ReferenciasLocais.h"
#include "core/screens/T_frmEnviarEmail.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"
#include "sales_documents/Documentos.h"
#include "sales_documents/Transportadoras.h"
#include "sales_documents/screens/T_frmveiculos.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
Connection& conTransp()
{
    return _dm13().ConnecDm13;
}
void avisoTransp(const QString& texto, QChar tipo)
{
    T_frmMensagens::Mensagem(texto, tipo, {mbOk});
}
QString campo(const DataSet& d, int l, const char* n)
{
    return d.field(l, QString::fromLatin1(n)).asString();
}
} // namespace

T_frmTransportadoras::T_frmTransportadoras(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmTransportadoras"));
    setWindowTitle(QStringLiteral("Transportadoras"));
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setToolTip(QStringLiteral("Clique no título para ordenar a tabela"));
    modelo_ = new DataSetModel(this);
    modelo_->setColumns({{QStringLiteral("inc"), QStringLiteral("Codigo")},
                         {QStringLiteral("razaosocial"), QStringLiteral("Razão Social")},
                         {QStringLiteral("fantasia"), QStringLiteral("Fantasia")}});
    DBGrid1->setModel(modelo_);
    DBGrid1->setTabKeyNavigation(false);
    ui::setupGrid(DBGrid1, cdsTransp);
    lblstatus = new QLabel(this);
    btIncluir = botaoNomeado(this, "btIncluir", QStringLiteral("&Cadastrar"));
    btAlterar = botaoNomeado(this, "btAlterar", QStringLiteral("&Alterar"));
    btExcluir = botaoNomeado(this, "btExcluir", QStringLiteral("E&xcluir"));
    BitBtn1 = botaoNomeado(this, "BitBtn1", QStringLiteral("Veículos"));
    btsair = botaoNomeado(this, "btsair", QStringLiteral("&Fechar"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(DBGrid1, 1);
    v->addWidget(lblstatus);
    auto* h = new QHBoxLayout;
    for (QPushButton* b : {btIncluir, btAlterar, btExcluir, BitBtn1})
        h->addWidget(b);
    h->addStretch();
    h->addWidget(btsair);
    v->addLayout(h);
    resize(640, 420);
    connect(btIncluir, &QPushButton::clicked, this, &T_frmTransportadoras::btIncluirClick);
    connect(btAlterar, &QPushButton::clicked, this, &T_frmTransportadoras::btAlterarClick);
    connect(btExcluir, &QPushButton::clicked, this, &T_frmTransportadoras::btExcluirClick);
    connect(BitBtn1, &QPushButton::clicked, this, &T_frmTransportadoras::BitBtn1Click);
    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &T_frmTransportadoras::DBGrid1TitleClick);
}

void T_frmTransportadoras::FormShow()
{
    ui::comErroMostrado([&] { cdsTransp = documentos::transportadoras(conTransp()); });
    modelo_->setDataSet(cdsTransp);
    modelo_->setColunaOrdenada(-1);
    if (!cdsTransp.isEmpty())
        DBGrid1->setCurrentIndex(modelo_->index(0, 0));
    atualizarContagem();
    DBGrid1->setFocus();
}

void T_frmTransportadoras::atualizarContagem()
{
    lblstatus->setText(QString::number(cdsTransp.recordCount()) + QStringLiteral(" transportadoras cadastradas;"));
}

int T_frmTransportadoras::linhaAtual() const
{
    if (cdsTransp.isEmpty())
        return -1;
    const QModelIndex i = DBGrid1->currentIndex();
    return i.isValid() ? i.row() : 0;
}

void T_frmTransportadoras::DBGrid1TitleClick(int coluna)
{
    static const char* campos[] = {"inc", "razaosocial", "fantasia"};
    if (coluna < 0 || coluna > 2 || cdsTransp.isEmpty())
        return;
    documentos::ordenar(cdsTransp, QString::fromLatin1(campos[coluna]));
    modelo_->setDataSet(cdsTransp);
    modelo_->setColunaOrdenada(coluna);
    DBGrid1->setCurrentIndex(modelo_->index(0, 0));
}

void T_frmTransportadoras::btIncluirClick()
{
    {
        T_frmTranspCad f(this);
        f.acao = QStringLiteral("cadastro");
        f.lbltitulo->setText(QStringLiteral("Cadastro de Transportadora "));
        f.showModal();
    }
    FormShow();
}

void T_frmTransportadoras::btAlterarClick()
{
    const int l = linhaAtual();
    if (l < 0) {
        avisoTransp(QStringLiteral("Nenhuma transportadora selecionada ! "), QLatin1Char('I'));
        return;
    }
    {
        T_frmTranspCad f(this);
        f.acao = QStringLiteral("alteracao");
        f.id = campo(cdsTransp, l, "inc");
        f.lbltitulo->setText(QStringLiteral("Alteração do cadastro de transportadora "));
        f.txtRazao->setText(campo(cdsTransp, l, "razaosocial"));
        f.txtFantasia->setText(campo(cdsTransp, l, "fantasia"));
        f.txtEndereco->setText(campo(cdsTransp, l, "endereco"));
        f.txtnumero->setText(campo(cdsTransp, l, "numero"));
        f.txtBairro->setText(campo(cdsTransp, l, "bairro"));
        f.TxtEstado->setEditText(campo(cdsTransp, l, "estado"));
        f.txtCidade->setEditText(campo(cdsTransp, l, "cidade"));
        f.txtCep->setText(campo(cdsTransp, l, "cep"));
        f.txtCnpj->setText(campo(cdsTransp, l, "cnpj"));
        f.txtInscricao->setText(campo(cdsTransp, l, "inscricao"));
        f.txtCpf->setText(campo(cdsTransp, l, "cpf"));
        f.txtTelefone->setText(campo(cdsTransp, l, "telefone"));
        f.txtFax->setText(campo(cdsTransp, l, "fax"));
        f.txtEmail->setText(campo(cdsTransp, l, "email"));
        f.txtSite->setText(campo(cdsTransp, l, "site"));
        f.memObs->setPlainText(campo(cdsTransp, l, "obs"));
        f.showModal();
    }
    FormShow();
}

void T_frmTransportadoras::btExcluirClick()
{
    const int l = linhaAtual();
    if (l < 0) {
        avisoTransp(QStringLiteral("Nenhuma transportadora selecionada ! "), QLatin1Char('I'));
        atualizarContagem();
        return;
    }
    if (T_frmMensagens::Mensagem(QStringLiteral("Excluir a transportadora : ") + campo(cdsTransp, l, "fantasia") +
                                     QStringLiteral(" ?"),
                                 QLatin1Char('Q'), {mbSim, mbNao})) {
        const qint64 inc = cdsTransp.field(l, QStringLiteral("inc")).asInteger();
        ui::comErroMostrado([&] { documentos::excluirTransportadora(conTransp(), inc); });
        FormShow();
    }
    atualizarContagem();
}

void T_frmTransportadoras::BitBtn1Click()
{
    const int l = linhaAtual();
    if (l < 0)
        return;
    T_frmveiculos f(this);
    f.lblTransp->setText(campo(cdsTransp, l, "fantasia"));
    f.idTransp = cdsTransp.field(l, QStringLiteral("inc")).asInteger();
    f.showModal();
}

// --- The edit form ---

std::function<bool(const QUrl&)>& T_frmTranspCad::abrirEndereco()
{
    static std::function<bool(const QUrl&)> f = [](const QUrl& u) { return QDesktopServices::openUrl(u); };
    return f;
}

T_frmTranspCad::T_frmTranspCad(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmTranspCad"));
    setWindowTitle(QStringLiteral("Transportadora"));
    setFocusColouring(true);
    lbltitulo = rotuloTitulo(QStringLiteral("Cadastro de Transportadora "), this);
    txtRazao = campoNomeado(this, "txtRazao", 40);
    txtFantasia = campoNomeado(this, "txtFantasia", 30);
    txtEndereco = campoNomeado(this, "txtEndereco", 50);
    txtnumero = campoNomeado(this, "txtnumero", 10);
    txtBairro = campoNomeado(this, "txtBairro", 20);
    TxtEstado = new QComboBox(this);
    TxtEstado->setObjectName(QStringLiteral("TxtEstado"));
    TxtEstado->setEditable(true);
    TxtEstado->setInsertPolicy(QComboBox::NoInsert);
    TxtEstado->setEditText(QStringLiteral("PE"));
    txtCidade = new QComboBox(this);
    txtCidade->setObjectName(QStringLiteral("txtCidade"));
    txtCidade->setEditable(true);
    txtCidade->setInsertPolicy(QComboBox::NoInsert);
    txtCidade->setMinimumWidth(220);
    txtCep = campoNomeado(this, "txtCep");
    txtCep->setInputMask(QStringLiteral("99.999-999;_"));
    txtCnpj = campoNomeado(this, "txtCnpj");
    txtCnpj->setInputMask(QStringLiteral("99.999.999/9999-99;_"));
    txtInscricao = campoNomeado(this, "txtInscricao", 20);
    txtCpf = campoNomeado(this, "txtCpf");
    txtCpf->setInputMask(QStringLiteral("999.999.999/99;_"));
    txtTelefone = campoNomeado(this, "txtTelefone");
    txtTelefone->setInputMask(QStringLiteral("(999)9999-9999;_"));
    txtFax = campoNomeado(this, "txtFax");
    txtFax->setInputMask(QStringLiteral("(999)9999-9999;_"));
    txtEmail = campoNomeado(this, "txtEmail", 150);
    txtSite = campoNomeado(this, "txtSite", 100);
    memObs = new QPlainTextEdit(this);
    memObs->setObjectName(QStringLiteral("memObs"));
    memObs->setTabChangesFocus(true);
    memObs->setMaximumHeight(70);
    btEnviaEmail = botaoNomeado(this, "btEnviaEmail", QStringLiteral("E-mail"));
    btVisitaSite = botaoNomeado(this, "btVisitaSite", QStringLiteral("Site"));
    BitConfirmar = botaoNomeado(this, "BitConfirmar", QStringLiteral("&Confirmar"));
    Cancelar = botaoNomeado(this, "Cancelar", QStringLiteral("Cance&lar"));
    for (QPushButton* b : {btEnviaEmail, btVisitaSite})
        b->setFocusPolicy(Qt::NoFocus);

    auto* g = new QGridLayout;
    int r = 0;
    const auto linha = [&](const QString& rotulo, QWidget* w, QWidget* extra = nullptr) {
        g->addWidget(new QLabel(rotulo, this), r, 0);
        g->addWidget(w, r, 1);
        if (extra)
            g->addWidget(extra, r, 2);
        ++r;
    };
    linha(QStringLiteral("Razão Social:"), txtRazao);
    linha(QStringLiteral("Fantasia:"), txtFantasia);
    linha(QStringLiteral("Endereço:"), txtEndereco);
    linha(QStringLiteral("Número:"), txtnumero);
    linha(QStringLiteral("Bairro:"), txtBairro);
    linha(QStringLiteral("Estado:"), TxtEstado);
    linha(QStringLiteral("Cidade:"), txtCidade);
    linha(QStringLiteral("CEP:"), txtCep);
    linha(QStringLiteral("CNPJ:"), txtCnpj);
    linha(QStringLiteral("Inscrição:"), txtInscricao);
    linha(QStringLiteral("CPF:"), txtCpf);
    linha(QStringLiteral("Telefone:"), txtTelefone);
    linha(QStringLiteral("Fax:"), txtFax);
    linha(QStringLiteral("E-mail:"), txtEmail, btEnviaEmail);
    linha(QStringLiteral("Site:"), txtSite, btVisitaSite);
    linha(QStringLiteral("Obs.:"), memObs);
    auto* v = new QVBoxLayout(this);
    v->addWidget(lbltitulo);
    v->addLayout(g);
    auto* h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(BitConfirmar);
    h->addWidget(Cancelar);
    v->addLayout(h);

    // The names, address and registration are kept in upper case as they are typed.
    for (QLineEdit* e : {txtRazao, txtFantasia, txtEndereco, txtBairro, txtInscricao, txtCidade->lineEdit()})
        ui::campoMaiusculo(e);
    for (QWidget* w : std::initializer_list<QWidget*>{TxtEstado, txtCidade, txtCnpj, txtCpf})
        w->installEventFilter(this);
    // A typed comma is the program's decimal point here, in every box.
    decimalSeparatorInEveryBox(this);
    connect(btEnviaEmail, &QPushButton::clicked, this, &T_frmTranspCad::btEnviaEmailClick);
    connect(btVisitaSite, &QPushButton::clicked, this, &T_frmTranspCad::btVisitaSiteClick);
    connect(BitConfirmar, &QPushButton::clicked, this, &T_frmTranspCad::BitConfirmarClick);
    connect(Cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

bool T_frmTranspCad::eventFilter(QObject* watched, QEvent* event)
{
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) && ui::Form::focoEntreCampos(event) &&
        isVisible()) {
        const bool saindo = event->type() == QEvent::FocusOut && QApplication::focusWidget() != Cancelar;
        if (event->type() == QEvent::FocusIn && watched == TxtEstado)
            TxtEstadoEnter();
        else if (event->type() == QEvent::FocusIn && watched == txtCidade)
            txtCidadeEnter();
        else if (saindo && watched == TxtEstado)
            TxtEstadoExit();
        else if (saindo && watched == txtCnpj)
            txtCnpjExit();
        else if (saindo && watched == txtCpf)
            txtCpfExit();
    }
    return ui::Form::eventFilter(watched, event);
}

void T_frmTranspCad::TxtEstadoEnter()
{
    const QString atual = TxtEstado->currentText();
    QStringList itens;
    ui::comErroMostrado([&] { itens = referencias::estados(); });
    TxtEstado->clear();
    TxtEstado->addItems(itens);
    TxtEstado->setEditText(atual);
}

bool T_frmTranspCad::TxtEstadoExit()
{
    const QString t = TxtEstado->currentText();
    if (t.isEmpty() || t == QLatin1String("PE") || TxtEstado->findText(t, Qt::MatchExactly) >= 0)
        return true;
    avisoTransp(QStringLiteral("Estado '") + t + QStringLiteral("' não existe !"), QLatin1Char('C'));
    TxtEstado->setFocus();
    return false;
}

void T_frmTranspCad::txtCidadeEnter()
{
    const QString atual = txtCidade->currentText();
    const QString uf = TxtEstado->currentText().left(2);
    QStringList itens;
    ui::comErroMostrado([&] {
        if (parametrosAtuais().cf.letra(QStringLiteral("EmitirNF_e")) == QLatin1String("S")) {
            const DataSet d = conTransp().select(QStringLiteral("SELECT nome FROM tab_municipios AS m LEFT JOIN estados "
                                                                "AS e ON e.id = m.iduf WHERE e.uf=:uf ORDER BY nome"),
                                                 {{QStringLiteral("uf"), uf}});
            for (int i = 0; i < d.recordCount(); ++i)
                itens << d.field(i, QStringLiteral("nome")).asString();
        } else {
            itens = referencias::municipios(uf);
        }
    });
    txtCidade->clear();
    txtCidade->addItems(itens);
    txtCidade->setEditText(atual);
}

namespace {
bool conferirNumero(QLineEdit* campo, documentos::NumeroFiscal r, const QString& errado)
{
    switch (r) {
    case documentos::NumeroFiscal::Vazio:
    case documentos::NumeroFiscal::Certo:
        return true;
    case documentos::NumeroFiscal::Repetido:
        break;
    case documentos::NumeroFiscal::Errado:
        avisoTransp(errado, QLatin1Char('E'));
        break;
    }
    campo->setFocus();
    campo->selectAll();
    return false;
}
} // namespace

bool T_frmTranspCad::txtCnpjExit()
{
    return conferirNumero(txtCnpj, documentos::conferirCnpj(txtCnpj->text()), QStringLiteral("CNPJ Errado !"));
}

bool T_frmTranspCad::txtCpfExit()
{
    return conferirNumero(txtCpf, documentos::conferirCpf(txtCpf->text()), QStringLiteral("CPF Errado !"));
}

void T_frmTranspCad::btEnviaEmailClick()
{
    T_frmEnviarEmail::abrir(this, txtEmail->text().trimmed());
}

void T_frmTranspCad::btVisitaSiteClick()
{
    const QString site = txtSite->text().trimmed();
    if (site.isEmpty())
        return;
    // Only a web address goes to the desktop: a file or program name typed as the site is refused.
    if (!documentos::enderecoWebAceito(site)) {
        avisoTransp(QStringLiteral("Endereço do site inválido: apenas endereços http ou https podem ser abertos."),
                    QLatin1Char('C'));
        return;
    }
    abrirEndereco()(QUrl(documentos::enderecoWeb(site)));
}

void T_frmTranspCad::BitConfirmarClick()
{
    const auto focar = [](QWidget* w) {
        w->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->selectAll();
    };
    if (txtFantasia->text().trimmed().isEmpty()) {
        avisoTransp(QStringLiteral("Escolha o nome de Fantasia !"), QLatin1Char('I'));
        txtFantasia->setText(txtRazao->text().left(30));
        focar(txtFantasia);
        return;
    }
    if (TxtEstado->currentText().trimmed().isEmpty()) {
        avisoTransp(QStringLiteral("Escolha o estado da transportadora!"), QLatin1Char('I'));
        focar(TxtEstado);
        return;
    }
    if (txtCidade->currentText().trimmed().isEmpty()) {
        avisoTransp(QStringLiteral("Escolha a cidade da transportadora!"), QLatin1Char('I'));
        focar(txtCidade);
        return;
    }
    if (acao == QLatin1String("cadastro") && txtRazao->text().trimmed().isEmpty()) {
        focar(txtRazao);
        return;
    }
    if (!TxtEstadoExit() || !txtCnpjExit() || !txtCpfExit())
        return;
    documentos::Transportadora t;
    t.razaosocial = txtRazao->text().trimmed();
    t.fantasia = txtFantasia->text().trimmed();
    t.endereco = txtEndereco->text().trimmed();
    t.numero = txtnumero->text().trimmed();
    t.bairro = txtBairro->text().trimmed();
    t.cidade = txtCidade->currentText().trimmed();
    t.cep = txtCep->text();
    t.estado = TxtEstado->currentText().left(2);
    t.inscricao = txtInscricao->text().trimmed();
    t.cnpj = txtCnpj->text();
    t.cpf = txtCpf->text();
    t.telefone = txtTelefone->text();
    t.fax = txtFax->text();
    t.email = txtEmail->text().trimmed();
    t.site = txtSite->text().trimmed();
    t.obs = memObs->toPlainText().left(300);
    if (acao == QLatin1String("cadastro")) {
        if (!ui::comErroMostrado([&] { documentos::incluirTransportadora(conTransp(), glb_filial, t); }))
            return;
        avisoTransp(QStringLiteral("Transportadora cadastrada com sucesso !"), QLatin1Char('I'));
    } else {
        if (!ui::comErroMostrado([&] { documentos::alterarTransportadora(conTransp(), id.toLongLong(), t); }))
            return;
        avisoTransp(QStringLiteral("Transportadora '") + id + QStringLiteral("' alterada com sucesso !"),
                    QLatin1Char('I'));
    }
    accept();
}
