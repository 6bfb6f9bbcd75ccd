#pragma once
// "Romaneio" (title "Romaneio para entrega de produtos"): the loading list (one line per product with
// quantity, weights and totals) and the delivery listing (one block per document) of the documents
// marked for delivery by manifest and not yet delivered, by sale period or by a range of documents.
// The driver and plate are printed only.
//
//   T_frmRomaneioCarregamento f(this); f.setTipo(0); f.showModal();

#include "platform/ui/Form.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class T_frmRomaneioCarregamento : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmRomaneioCarregamento(QWidget* parent = nullptr);

    QString TipoRelatorio = QStringLiteral("C");
    QComboBox* cboFilial;
    QGroupBox* RadioTipo; // "Tipo da listagem": "Por Período" (0), "Por Documentos" (1)
    QRadioButton *rbPeriodo, *rbDocumentos;
    QGroupBox* GrpPeriodo;
    QDateEdit *txtDatai, *txtDataf;
    QGroupBox* GrpDocumentos;
    QLineEdit *txtDocI, *txtDocF, *txtMotorista, *txtPlaca;
    QCheckBox *chkImpEnd, *chkImpVal, *chkImpItens;
    QPushButton *btImprimir, *btimpRel, *btsair;

    int tipo() const;
    void setTipo(int indice); // as a click on the entry
    void RadioTipoClick();
    void cboFilialEnter();
    void txtDocIExit();
    void btImprimirClick();
    void btimpRelClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QButtonGroup* grupo_;
};
