#include "sales_reports/screens/T_frmComissCob.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "sales_reports/ComissaoClasses.h"
#include "sales_reports/screens/ComissaoPartes.h"
#include "sales_reports/screens/ComissaoTelas.h"
#include "sales_reports/screens/ListagensComissao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

T_frmComissCob::T_frmComissCob(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmComissCob"));
    setWindowTitle(QStringLiteral("TOLV.net"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(ui::Form::rotuloTitulo(QStringLiteral("Comissão de Cobradores"), this));
    const comissao::LinhaTopo topo =
        comissao::linhaTopo(this, raiz, QStringLiteral("Cobrador:"), "cboCobrador", "dataf", relogio::hoje());
    cbofilial = topo.filial;
    cbofilial->setEditText(glb_filial);
    cboCobrador = topo.pessoa;
    dataI = topo.inicio;
    dataf = topo.fim;
    Chkopcao = new QCheckBox(QStringLiteral("Imprimir relação de clientes"), this);
    Chkopcao->setObjectName(QStringLiteral("Chkopcao"));
    Chkopcao->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    raiz->addWidget(Chkopcao);
    Grid = comissao::gradeFixa(this, 10, {170, 110});
    raiz->addWidget(Grid);
    montarFaixaPagamento(this, raiz);
    cbofilial->installEventFilter(this);
    cboCobrador->installEventFilter(this);
    connect(cboCobrador, &QComboBox::currentTextChanged, this, &T_frmComissCob::cboCobradorChange);
    connect(btProcessa, &QPushButton::clicked, this, &T_frmComissCob::btProcessaClick);
    connect(btImprimir, &QPushButton::clicked, this, &T_frmComissCob::btImprimirClick);
    connect(btPagar, &QPushButton::clicked, this, &T_frmComissCob::btPagarClick);
    connect(btSair, &QPushButton::clicked, this, &QDialog::close);
    preencherGrade();
}

bool T_frmComissCob::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(event) && isVisible()) {
        if (watched == cbofilial)
            ui::comErroMostrado([&] { cbofilialEnter(); });
        else if (watched == cboCobrador)
            ui::comErroMostrado([&] { cboCobradorEnter(); });
    }
    return ui::Form::eventFilter(watched, event);
}

void T_frmComissCob::cbofilialEnter()
{
    comissao::preencherFiliais(cbofilial);
}

void T_frmComissCob::cboCobradorEnter()
{
    const DataSet d = _dm().ConnecDm.select(QStringLiteral("select codigo, nome from cobradores order by codigo"));
    const QString atual = cboCobrador->currentText();
    cboCobrador->clear();
    cboCobrador->addItem(QStringLiteral("Todos"));
    for (int i = 0; i < d.recordCount(); ++i)
        cboCobrador->addItem(d.value(i, 0).toString() + u'-' + d.value(i, 1).toString());
    cboCobrador->setCurrentIndex(-1);
    cboCobrador->setEditText(atual);
}

void T_frmComissCob::cboCobradorChange()
{
    // A single collector may list its customers; "Todos" lists the collectors.
    const bool todos = cboCobrador->currentText().trimmed() == QLatin1String("Todos");
    if (todos)
        Chkopcao->setChecked(false);
    Chkopcao->setEnabled(!todos);
}

QString T_frmComissCob::filial() const
{
    return cbofilial->currentText().left(5).trimmed();
}

QString T_frmComissCob::cobrador() const
{
    const QString t = cboCobrador->currentText().trimmed();
    if (t == QLatin1String("Todos"))
        return QString();
    return t.section(u'-', 0, 0).trimmed();
}

bool T_frmComissCob::processar()
{
    if (filial().isEmpty()) {
        mensagem = QStringLiteral("Selecione uma filial !");
        cbofilial->setFocus();
        T_frmMensagens::Mensagem(mensagem, u'I', {mbOk});
        return false;
    }
    if (cboCobrador->currentText().trimmed().isEmpty()) {
        mensagem = QStringLiteral("Selecione um cobrador !");
        cboCobrador->setFocus();
        T_frmMensagens::Mensagem(mensagem, u'I', {mbOk});
        return false;
    }
    cobranca_ = comissao::Cobranca();
    processado_.clear();
    const bool ok = ui::comErroMostrado([&] {
        Connection& c = _dm().ConnecDm;
        const QString cod = cobrador();
        cobranca_ = comissao::cobranca(c, filial(), dataI->date(), dataf->date(), cod, Chkopcao->isChecked());
        const Currency pago =
            cod.isEmpty() ? comissao::pagoCobradores(c, dataI->date()) : comissao::pagoCobrador(c, cod, dataI->date());
        mostrarPagos(pago, cobranca_.ComissaoLiq);
        processado_ = selecao();
    });
    preencherGrade();
    return ok;
}

void T_frmComissCob::btProcessaClick()
{
    processar();
}

void T_frmComissCob::preencherGrade()
{
    const comissao::Cobranca& c = cobranca_;
    const QStringList rotulos{QStringLiteral("Total Recebido R$:"), QStringLiteral("Capital R$:"),
                              QStringLiteral("Total Juros R$:"),    QStringLiteral("Total Encargos R$:"),
                              QStringLiteral("Comissão Capital:"),  QStringLiteral("Comissão Juros:"),
                              QStringLiteral("Comissão Encargos:"), QStringLiteral("Comissão Líquida R$:")};
    const std::vector<Currency> v{c.TotalRecebido, c.Capital,    c.Juros,         c.Encargos,
                                  c.ComisCapital,  c.ComisJuros, c.comisEncargos, c.ComissaoLiq};
    for (int i = 0; i < 8; ++i) {
        Grid->setItem(i + 1, 0, new QTableWidgetItem(rotulos[i]));
        Grid->setItem(i + 1, 1, new QTableWidgetItem(v[size_t(i)].format(u"##,##0.00")));
    }
}

// What a processing computed for: branch, collector, period and the customers' box.
QString T_frmComissCob::selecao() const
{
    return QStringList{filial(), cboCobrador->currentText().trimmed(), dataI->date().toString(Qt::ISODate),
                       dataf->date().toString(Qt::ISODate), Chkopcao->isChecked() ? QStringLiteral("S") : QString()}
        .join(u'|');
}

void T_frmComissCob::btImprimirClick()
{
    // The listing shows the figures of the selection on the screen: processed for another collector,
    // period or grouping (or not yet), the processing runs again first.
    if ((Chkopcao->isChecked() || processado_ != selecao()) && !processar())
        return;
    ui::comErroMostrado([&] {
        comissao::visualizar(comissao::relatorioCobradores(comissao::cabecalhoDaSessao(dataI->date(), dataf->date()),
                                                           cboCobrador->currentText(), cbofilial->currentText(),
                                                           cobranca_, Chkopcao->isChecked(), cobrador().isEmpty()),
                             this);
    });
}

void T_frmComissCob::btPagarClick()
{
    ui::comErroMostrado([&] {
        mensagem = comissao::pagarComissao(this, comissao::Beneficiario::Cobrador, cobrador(), lblRestante->text());
    });
}
