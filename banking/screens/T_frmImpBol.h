#pragma once
// "Impressão de boletos de cobrança": boletos for open customer instalments chosen by sale document or
// by purchase period. Laser road: slips with nosso número, barcode and typeable line through the boleto
// engine, numbered from the collection account's counter (an instalment keeps its number on a
// reprint). Text road: the instalment data on pre-printed forms, numbered from the number typed.
// Envelopes and address labels for the same selection.
//
//   T_frmImpBol f(this);
//   f.showModal();

#include "banking/EmissaoBoletos.h"
#include "platform/ui/Form.h"

#include <memory>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class T_frmBoletoRave;

class T_frmImpBol : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmImpBol(QWidget* owner = nullptr);
    ~T_frmImpBol() override;

    qint64 NrBoleto = 1; // the next number of the text road

    QLabel* _Header1;
    QTabWidget* PageControl1;
    QRadioButton* optDocumento; // "Tipo de Preenchimento"
    QRadioButton* optPeriodo;
    QDateEdit* datai;
    QDateEdit* dataf;
    QLineEdit* txtdoc;
    QLineEdit* txtDocI;
    QLineEdit* txtnrboleto;
    QCheckBox* Chkboleto;
    QLineEdit* Edit5;
    QPlainTextEdit* MemInstrucao;
    QCheckBox* CheckBox1;
    QCheckBox* Chkremetente;
    QCheckBox* chkEnvelopes;
    QPushButton* IMPRIMIR;
    QPushButton* Sair;
    QLabel* pnlAguarde;

    // The boleto engine of the laser road (created when the form is shown).
    T_frmBoletoRave* boletoRave() const { return _frmBoletoRave.get(); }

    void FormShow();
    void IMPRIMIRClick();
    void optTipoClick();
    void CheckBox1Click();

protected:
    void primeiraExibicao() override { FormShow(); }

private:
    void gerarboleto(const QVector<banking::ParcelaBoleto>& parcelas);
    void ImprimirBoletos(const QVector<banking::ParcelaBoleto>& parcelas, const banking::ContaBancaria& conta);
    // "Nr. controle Boleto": the number the branch account's next slip takes.
    void mostrarProximoNumero();
    void ImprimirEnvelopes(const QVector<banking::ParcelaBoleto>& parcelas);
    void ImprimirEtiquetas(const QVector<banking::ParcelaBoleto>& parcelas);
    // The branch's collection account, when nothing the road needs is missing (else the one message).
    std::optional<banking::ContaBancaria> conta(bool laser);

    std::unique_ptr<T_frmBoletoRave> _frmBoletoRave;
};
