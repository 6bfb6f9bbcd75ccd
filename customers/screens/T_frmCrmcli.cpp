/*
 * Builds a search dialog for a customer list and turns its fields into a filter for that list.
 * "&Selecionar" takes the list's current criteria through lista_, adds the profile entered here
 * and hands the result back with aplicarFiltro, so the customers end up in the list's own grid. If
 * that call fails the dialog stays open; if it succeeds, the list's Label3 and FiltragemPar are
 * updated and the dialog closes. "&Sair" closes it and leaves the list as it was.
 */
#include "customers/screens/T_frmCrmcli.h"

#include "core/Globals.h"
#include "customers/screens/T_FrmClientes.h"
#include "platform/ui/T_frmMensagens.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace clientes;

// The list is both the parent passed to the form and the object the search works on, so it must
// not be null and must outlive the dialog.
T_frmCrmcli::T_frmCrmcli(T_FrmClientes* lista) : ui::Form(lista), lista_(lista)
{
    setObjectName(QStringLiteral("frmcrmcli"));
    setWindowTitle(QStringLiteral("Gestão de Relação com o Cliente (CRM)"));
    auto* raiz = new QVBoxLayout(this);
    auto* l = new QGridLayout;
    raiz->addLayout(l);
    // Column 2 is filled only when a trailing text such as "meses" is given. The salary row gives
    // none, because cboOperador is placed in that cell.
    auto linha = [&](const QString& rotulo, QWidget* w, int i, const QString& depois = QString()) {
        l->addWidget(new QLabel(rotulo, this), i, 0);
        l->addWidget(w, i, 1);
        if (!depois.isEmpty())
            l->addWidget(new QLabel(depois, this), i, 2);
    };
    TxtSalario = valorNomeado(this, "TxtSalario");
    cboOperador = new QComboBox(this);
    cboOperador->setObjectName(QStringLiteral("cboOperador"));
    cboOperador->addItems({QStringLiteral(">  Maior"), QStringLiteral("<  Menor"), QStringLiteral("= Igual"),
                           QStringLiteral("<> Diferente")});
    // Must come before setEditText, which has an effect only on an editable combo box.
    cboOperador->setEditable(true);
    cboOperador->setEditText(QStringLiteral("> Maior"));
    linha(QStringLiteral("Salário >:"), TxtSalario, 0);
    l->addWidget(cboOperador, 0, 2);
    auto combo = [&](const char* nome, const QStringList& itens) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(nome));
        c->addItems(itens);
        return c;
    };
    cboinad = combo("cboinad", {QStringLiteral("Sim"), QStringLiteral("Não")});
    cbocivil = combo("cbocivil", {QStringLiteral("Todos"), QStringLiteral("Solteiro(a)"), QStringLiteral("Casado(a)"),
                                  QStringLiteral("Viúvo(a)"), QStringLiteral("Separado(a)"),
                                  QStringLiteral("Outros...")});
    cbosexo = combo("cbosexo", {QStringLiteral("Todos"), QStringLiteral("Masculino"), QStringLiteral("Feminino")});
    linha(QStringLiteral("Incluir inadimplente:"), cboinad, 1);
    linha(QStringLiteral("Estado Civil:"), cbocivil, 2);
    linha(QStringLiteral("Sexo:"), cbosexo, 3);
    auto meses = [&](const char* nome) {
        auto* s = new QSpinBox(this);
        s->setObjectName(QLatin1String(nome));
        s->setRange(0, 999);
        return s;
    };
    RxCliente = meses("RxCliente");
    RxCompra = meses("RxCompra");
    RxEfCompra = meses("RxEfCompra");
    linha(QStringLiteral("Cliente a mais de :"), RxCliente, 4, QStringLiteral("meses"));
    linha(QStringLiteral("Que não efeturam compra há mais de:"), RxCompra, 5, QStringLiteral("meses"));
    linha(QStringLiteral("Que efetuaram compra há pelos menos:"), RxEfCompra, 6, QStringLiteral("meses"));
    pnlAguarde = new QLabel(QStringLiteral("Aguade... processando !"), this);
    pnlAguarde->setAlignment(Qt::AlignCenter);
    pnlAguarde->hide();
    raiz->addWidget(pnlAguarde);
    auto* botoes = new QHBoxLayout;
    auto* BitBtn2 = botaoNomeado(this, "BitBtn2", QStringLiteral("&Selecionar"));
    auto* btSair = botaoNomeado(this, "btSair", QStringLiteral("&Sair"));
    botoes->addStretch();
    botoes->addWidget(BitBtn2);
    botoes->addWidget(btSair);
    raiz->addLayout(botoes);
    connect(BitBtn2, &QPushButton::clicked, this, &T_frmCrmcli::BitBtn2Click);
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
}

void T_frmCrmcli::BitBtn2Click()
{
    pnlAguarde->show();
    // Handles the pending events so that the waiting label can be painted before the load keeps
    // this handler busy.
    QCoreApplication::processEvents();
    // The list's criteria, then this screen's profile.
    FiltroClientes f = lista_->filtroDaTela();
    // Has to be read before the next line overwrites the type; afterwards the list's original
    // choice is lost.
    const bool inadimplentes = f.tipo == FiltroClientes::Tipo::Inadimplentes;
    f.tipo = FiltroClientes::Tipo::Crm;
    // The day count is kept only when the list was showing delinquent customers; for any other
    // type it goes in as 0.
    if (!inadimplentes)
        f.dias = 0;
    f.extra.reset();
    // An empty or unreadable salary becomes a zero amount and does not stop the search.
    f.salario = Currency::parse(TxtSalario->text()).value_or(Currency());
    f.crm.incluirInadimplente = cboinad->currentIndex() != 1;
    f.crm.estadoCivil = cbocivil->currentIndex() > 0 ? cbocivil->currentText() : QString();
    f.crm.sexo = cbosexo->currentIndex() == 1 ? QStringLiteral("M") : cbosexo->currentIndex() == 2 ? QStringLiteral("F")
                                                                                                    : QString();
    f.crm.clienteMeses = RxCliente->value();
    f.crm.semCompraMeses = RxCompra->value();
    f.crm.comCompraMeses = RxEfCompra->value();
    const bool ok = lista_->aplicarFiltro(f);
    // Hidden before the result is tested, so the label also goes away when the dialog stays open
    // after a failure.
    pnlAguarde->hide();
    if (!ok)
        return;
    const QString texto =
        QStringLiteral("Clientes Encontrados:   ") + QString::number(lista_->DBGrid1->model()->rowCount());
    lista_->Label3->setText(texto);
    T_frmMensagens::Mensagem(texto, QLatin1Char('A'), {mbOk});
    lista_->FiltragemPar = true;
    accept();
}
