-- Invoices: the series of each branch with their last issued number, the natures of operation of each
-- branch, the complementary texts printed in an invoice's additional information, the items of the
-- issued invoices, and the invoice columns of the sale documents.

-- One row per series and branch: sequencial is the number of the last invoice issued in the series.
-- A series number is unique within its branch.
CREATE TABLE IF NOT EXISTS serienf (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  serie VARCHAR(3) NOT NULL DEFAULT '',
  descricao VARCHAR(20) NOT NULL DEFAULT '',
  sequencial INT NOT NULL DEFAULT 0,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  UNIQUE KEY ux_serienf_filial_serie (codigofilial, serie)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The natures of operation a branch offers in its invoices.
CREATE TABLE IF NOT EXISTS naturezanf (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  naturezaoperacao VARCHAR(40) NOT NULL DEFAULT '',
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  KEY ix_naturezanf_filial (codigofilial, naturezaoperacao)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Complementary texts, shared by every branch, listed by id.
CREATE TABLE IF NOT EXISTS infocomplementarnf (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  descricao TEXT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The items of the issued invoices: the columns of the work item rows (so that the same column list
-- copies rows between vendas, venda, vendaarquivo and vendanf), linked to the invoice by NotaFiscal,
-- serieNF and codigofilial.
CREATE TABLE IF NOT EXISTS vendanf LIKE vendas;
CALL CompletarColunasComo('vendanf', 'vendas');
ALTER TABLE vendanf ADD INDEX IF NOT EXISTS ix_vendanf_nota (codigofilial, serieNF, NotaFiscal);

-- The sale document's invoice: the series and number issued for it, and the fiscal-coupon counter of a
-- document sold with a coupon (an invoice of such a document refers to the coupon).
ALTER TABLE contdocs
  ADD COLUMN IF NOT EXISTS serienf VARCHAR(3) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS nrnotafiscal INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS ecfcontadorcupomfiscal VARCHAR(6) NOT NULL DEFAULT '';

-- The issued invoices, one row per invoice of a sale document, as the accounting export reads them
-- (its CFOP, freight, insurance and other expenses) through the shared head of invoice sums.
CREATE TABLE IF NOT EXISTS contnfsaida (
  inc BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  documento INT NOT NULL DEFAULT 0,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  cfop VARCHAR(5) NOT NULL DEFAULT '',
  totalnf DECIMAL(15,4) NOT NULL DEFAULT 0,
  basecalculo DECIMAL(15,4) NOT NULL DEFAULT 0,
  totalicms DECIMAL(15,4) NOT NULL DEFAULT 0,
  basecalculoICMSST DECIMAL(15,4) NOT NULL DEFAULT 0,
  totalICMSST DECIMAL(15,4) NOT NULL DEFAULT 0,
  TotalProduto DECIMAL(15,4) NOT NULL DEFAULT 0,
  totalfrete DECIMAL(15,4) NOT NULL DEFAULT 0,
  totalseguro DECIMAL(15,4) NOT NULL DEFAULT 0,
  totaldesconto DECIMAL(15,4) NOT NULL DEFAULT 0,
  basecalculoipi DECIMAL(15,4) NOT NULL DEFAULT 0,
  totalipi DECIMAL(15,4) NOT NULL DEFAULT 0,
  despesasacessorias DECIMAL(15,4) NOT NULL DEFAULT 0,
  KEY ix_contnfsaida_documento (documento)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The issued-invoice register: every column an issue writes, whatever its output (paper or NF-e).
ALTER TABLE contnfsaida
  ADD COLUMN IF NOT EXISTS notafiscal INT NOT NULL DEFAULT 0 AFTER inc,
  ADD COLUMN IF NOT EXISTS data DATE NULL,
  ADD COLUMN IF NOT EXISTS dataemissao DATE NULL,
  ADD COLUMN IF NOT EXISTS operador VARCHAR(10) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS codcliente VARCHAR(10) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cliente VARCHAR(80) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cnpjcpf VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS endereco VARCHAR(60) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS bairro VARCHAR(80) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cidade VARCHAR(80) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cep VARCHAR(10) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS estado VARCHAR(2) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS telefone VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS email VARCHAR(60) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS inscricao VARCHAR(30) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS total DECIMAL(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS desconto DECIMAL(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS liquido DECIMAL(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS transportadora VARCHAR(60) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS placa VARCHAR(8) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS inscricaotr VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cnpjcpftr VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS obs TEXT NULL,
  ADD COLUMN IF NOT EXISTS tipofrete VARCHAR(1) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS pesobruto DECIMAL(12,3) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS volumes INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS quantidadevolume INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS especievolume VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS marca VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS numero INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tipo VARCHAR(1) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS tipoemissao VARCHAR(1) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS finalidade VARCHAR(1) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS codfornecedor VARCHAR(10) NOT NULL DEFAULT '0',
  ADD COLUMN IF NOT EXISTS situacaonf VARCHAR(2) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS selofiscal VARCHAR(30) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cfoptransportador VARCHAR(5) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS codigoANTT VARCHAR(30) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS totalICMSfrete DECIMAL(15,4) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS serie VARCHAR(3) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS nrefcuf VARCHAR(2) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS nrefaamm VARCHAR(4) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS nrefcnpj VARCHAR(14) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS nrefmodelo VARCHAR(2) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS nrefserie VARCHAR(3) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS nrefnnf VARCHAR(11) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS nrefnfe VARCHAR(44) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS modelodocfiscal VARCHAR(2) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS idinfocomplementar INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS exportarfiscal VARCHAR(1) NOT NULL DEFAULT 'S',
  ADD COLUMN IF NOT EXISTS chave_nfe VARCHAR(44) NOT NULL DEFAULT '',
  ADD INDEX IF NOT EXISTS ix_contnfsaida_nota (notafiscal, serie, codigofilial);

-- The return document an invoice covers.
ALTER TABLE contdevolucao ADD COLUMN IF NOT EXISTS notafiscal INT NOT NULL DEFAULT 0;

-- The NF-e header an issue hands to the outside emitter, one row per invoice (number, series, branch).
CREATE TABLE IF NOT EXISTS cbd001 (
  inc BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  CbdEmpCodigo VARCHAR(5) NOT NULL DEFAULT '',
  CbdNtfNumero BIGINT NOT NULL DEFAULT 0,
  CbdNtfSerie VARCHAR(3) NOT NULL DEFAULT '',
  CbdUsuImpPadrao VARCHAR(20) NOT NULL DEFAULT '',
  CbdcUF VARCHAR(2) NOT NULL DEFAULT '',
  CbdnatOp VARCHAR(100) NOT NULL DEFAULT '',
  CbdindPag VARCHAR(1) NOT NULL DEFAULT '',
  Cbdmod VARCHAR(2) NOT NULL DEFAULT '',
  CbddEmi DATE NULL,
  CbddSaiEnt DATE NULL,
  CbdhrSaiEnt TIME NULL,
  CbdtpNf VARCHAR(1) NOT NULL DEFAULT '',
  CbdcMunFg VARCHAR(7) NOT NULL DEFAULT '',
  CbdtpImp VARCHAR(1) NOT NULL DEFAULT '',
  CbdtpEmis VARCHAR(1) NOT NULL DEFAULT '',
  CbdfinNFe VARCHAR(1) NOT NULL DEFAULT '',
  CbdCNPJ_emit VARCHAR(14) NOT NULL DEFAULT '',
  CbdCPF_emit VARCHAR(11) NOT NULL DEFAULT '',
  CbdxNome VARCHAR(100) NOT NULL DEFAULT '',
  CbdxFant VARCHAR(100) NOT NULL DEFAULT '',
  CbdxLgr VARCHAR(100) NOT NULL DEFAULT '',
  Cbdnro VARCHAR(100) NOT NULL DEFAULT '',
  CbdxCpl VARCHAR(100) NOT NULL DEFAULT '',
  CbdxBairro VARCHAR(100) NOT NULL DEFAULT '',
  CbdcMun VARCHAR(7) NOT NULL DEFAULT '',
  CbdxMun VARCHAR(100) NOT NULL DEFAULT '',
  CbdUF VARCHAR(2) NOT NULL DEFAULT '',
  CbdCEP VARCHAR(8) NOT NULL DEFAULT '',
  CbdcPais VARCHAR(4) NOT NULL DEFAULT '',
  CbdxPais VARCHAR(100) NOT NULL DEFAULT '',
  Cbdfone VARCHAR(14) NOT NULL DEFAULT '',
  CbdIE VARCHAR(14) NOT NULL DEFAULT '',
  CbdIEST VARCHAR(14) NOT NULL DEFAULT '',
  CbdIM VARCHAR(15) NOT NULL DEFAULT '',
  CbdCNAE VARCHAR(7) NOT NULL DEFAULT '',
  CbdCNPJ_dest VARCHAR(20) NOT NULL DEFAULT '',
  CbdCPF_dest VARCHAR(11) NOT NULL DEFAULT '',
  CbdxNome_dest VARCHAR(100) NOT NULL DEFAULT '',
  CbdxLgr_dest VARCHAR(100) NOT NULL DEFAULT '',
  CbdxEmail_dest VARCHAR(100) NOT NULL DEFAULT '',
  Cbdnro_dest VARCHAR(100) NOT NULL DEFAULT '',
  CbdxCpl_dest VARCHAR(100) NOT NULL DEFAULT '',
  CbdxBairro_dest VARCHAR(100) NOT NULL DEFAULT '',
  CbdcMun_dest VARCHAR(7) NOT NULL DEFAULT '',
  CbdxMun_dest VARCHAR(100) NOT NULL DEFAULT '',
  CbdUF_dest VARCHAR(2) NOT NULL DEFAULT '',
  CbdCEP_dest VARCHAR(8) NOT NULL DEFAULT '',
  CbdcPais_dest VARCHAR(4) NOT NULL DEFAULT '',
  CbdxPais_dest VARCHAR(100) NOT NULL DEFAULT '',
  Cbdfone_dest VARCHAR(14) NOT NULL DEFAULT '',
  CbdIE_dest VARCHAR(30) NOT NULL DEFAULT '',
  CbdISUF VARCHAR(9) NOT NULL DEFAULT '',
  CbdCNPJ_ret VARCHAR(14) NOT NULL DEFAULT '',
  CbdxLgr_ret VARCHAR(100) NOT NULL DEFAULT '',
  Cbdnro_ret VARCHAR(100) NOT NULL DEFAULT '',
  CbdxCpl_ret VARCHAR(100) NOT NULL DEFAULT '',
  CbdxBairro_ret VARCHAR(100) NOT NULL DEFAULT '',
  CbdcMun_ret VARCHAR(7) NOT NULL DEFAULT '',
  CbdxMun_ret VARCHAR(100) NOT NULL DEFAULT '',
  CbdUF_ret VARCHAR(2) NOT NULL DEFAULT '',
  CbdCNPJ_entr VARCHAR(20) NOT NULL DEFAULT '',
  CbdxLgr_entr VARCHAR(100) NOT NULL DEFAULT '',
  Cbdnro_entr VARCHAR(100) NOT NULL DEFAULT '',
  CbdxBairro_entr VARCHAR(100) NOT NULL DEFAULT '',
  CbdcMun_entr VARCHAR(7) NOT NULL DEFAULT '',
  CbdxMun_entr VARCHAR(100) NOT NULL DEFAULT '',
  CbdUF_entr VARCHAR(2) NOT NULL DEFAULT '',
  CbdvBC_ttlnfe DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvICMS_ttlnfe DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvBCST_ttlnfe DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvST_ttlnfe DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvProd_ttlnfe DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvFrete_ttlnfe DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvSeg_ttlnfe DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvDesc_ttlnfe DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvII_ttlnfe DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvIPI_ttlnfe DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvPIS_ttlnfe DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvCOFINS_ttlnfe DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvOutro DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvNF DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvServ DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvBC_ttlnfe_iss DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvISS DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvPIS_servttlnfe DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvCOFINS_servttlnfe DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvRetPIS DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvRetCOFINS_servttlnfe DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvRetCSLL DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvBCIRRF DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvIRRF DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvBCRetPrev DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvRetPrev DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdmodFrete INT NOT NULL DEFAULT 0,
  CbdCNPJ_transp VARCHAR(14) NOT NULL DEFAULT '',
  CbdCPF_transp VARCHAR(11) NOT NULL DEFAULT '',
  CbdxNome_transp VARCHAR(100) NOT NULL DEFAULT '',
  CbdIE_transp VARCHAR(20) NOT NULL DEFAULT '',
  CbdxEnder VARCHAR(100) NOT NULL DEFAULT '',
  CbdxMun_transp VARCHAR(100) NOT NULL DEFAULT '',
  CbdUF_transp VARCHAR(2) NOT NULL DEFAULT '',
  CbdvServ_transp DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvBCRet DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdpICMSRet DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvICMSRet DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdCFOP_transp VARCHAR(4) NOT NULL DEFAULT '',
  CbdcMunFG_transp VARCHAR(7) NOT NULL DEFAULT '',
  Cbdplaca VARCHAR(8) NOT NULL DEFAULT '',
  CbdUF_veictransp VARCHAR(2) NOT NULL DEFAULT '',
  CbdRNTC VARCHAR(30) NOT NULL DEFAULT '',
  CbdnFat VARCHAR(100) NOT NULL DEFAULT '',
  CbdvOrig DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvDesc_cob DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvLiq DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdinfAdFisco TEXT NULL,
  CbdinfCpl TEXT NULL,
  CbdUFEmbarq VARCHAR(2) NOT NULL DEFAULT '',
  CbdxLocEmbarq VARCHAR(80) NOT NULL DEFAULT '',
  CbdxNEmp VARCHAR(22) NOT NULL DEFAULT '',
  CbdxPed VARCHAR(100) NOT NULL DEFAULT '',
  CbdxCont VARCHAR(100) NOT NULL DEFAULT '',
  CbdxCpl_entr VARCHAR(100) NOT NULL DEFAULT '',
  CbdFax VARCHAR(20) NOT NULL DEFAULT '',
  CbdCRT VARCHAR(1) NOT NULL DEFAULT '',
  CbdEmail_dest VARCHAR(100) NOT NULL DEFAULT '',
  CbdVagao VARCHAR(20) NOT NULL DEFAULT '',
  CbdBalsa VARCHAR(20) NOT NULL DEFAULT '',
  CbdCPF_ret VARCHAR(11) NOT NULL DEFAULT '',
  CbdCPF_entr VARCHAR(11) NOT NULL DEFAULT '',
  CbdCodigoFilial VARCHAR(5) NOT NULL DEFAULT '',
  UNIQUE KEY ux_cbd001_nota (CbdNtfNumero, CbdNtfSerie, CbdCodigoFilial)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- One row per item of a queued NF-e.
CREATE TABLE IF NOT EXISTS cbd001det (
  inc BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  CbdEmpCodigo VARCHAR(5) NOT NULL DEFAULT '',
  CbdNtfSerie VARCHAR(3) NOT NULL DEFAULT '',
  CbdNtfNumero BIGINT NOT NULL DEFAULT 0,
  CbdnItem INT NOT NULL DEFAULT 0,
  CbdcProd VARCHAR(20) NOT NULL DEFAULT '',
  CbdcEAN VARCHAR(14) NOT NULL DEFAULT '',
  CbdxProd VARCHAR(120) NOT NULL DEFAULT '',
  CbdNCM VARCHAR(8) NOT NULL DEFAULT '',
  CbdEXTIPI VARCHAR(3) NOT NULL DEFAULT '',
  Cbdgenero VARCHAR(2) NULL,
  CbdCFOP VARCHAR(4) NOT NULL DEFAULT '',
  CbduCOM VARCHAR(6) NOT NULL DEFAULT '',
  CbdqCOM DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvUnCom DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvProd DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdcEANTrib VARCHAR(20) NOT NULL DEFAULT '',
  CbduTrib VARCHAR(6) NOT NULL DEFAULT '',
  CbdqTrib DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvUnTrib DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvFrete DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvSeg DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvDesc DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdtpOp VARCHAR(1) NOT NULL DEFAULT '',
  Cbdchassi VARCHAR(40) NOT NULL DEFAULT '',
  CbdcCor VARCHAR(40) NOT NULL DEFAULT '',
  CbdxCor VARCHAR(40) NOT NULL DEFAULT '',
  Cbdpot VARCHAR(40) NOT NULL DEFAULT '',
  CbdCM3 VARCHAR(40) NOT NULL DEFAULT '',
  CbdPesoL VARCHAR(40) NOT NULL DEFAULT '',
  CbdPesoB VARCHAR(40) NOT NULL DEFAULT '',
  CbdnSerie VARCHAR(40) NOT NULL DEFAULT '',
  CbdtpComb VARCHAR(40) NOT NULL DEFAULT '',
  CbdnMotor VARCHAR(40) NOT NULL DEFAULT '',
  CbdCMKG VARCHAR(40) NOT NULL DEFAULT '',
  Cbddist VARCHAR(40) NOT NULL DEFAULT '',
  CbdRENAVAM VARCHAR(40) NOT NULL DEFAULT '',
  CbdanoMod VARCHAR(4) NOT NULL DEFAULT '',
  CbdanoFab VARCHAR(4) NOT NULL DEFAULT '',
  CbdtpPint VARCHAR(1) NOT NULL DEFAULT '',
  CbdtpVeic VARCHAR(2) NOT NULL DEFAULT '',
  CbdespVeic VARCHAR(1) NOT NULL DEFAULT '',
  CbdVIN VARCHAR(1) NOT NULL DEFAULT '',
  CbdcondVeic VARCHAR(1) NOT NULL DEFAULT '',
  CbdcMod VARCHAR(6) NOT NULL DEFAULT '',
  CbdcProdANP VARCHAR(9) NOT NULL DEFAULT '',
  CbdCODIF VARCHAR(21) NOT NULL DEFAULT '',
  CbdqTemp DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdqBCprod DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvAliqProd DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvCIDE DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvBCICMS DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvICMS DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvBCICMSST DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvICMSST DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvBCICMSSTDest DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvICMSSTDest DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvBCICMSSTCons DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvICMSSTCons DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdUFcons VARCHAR(2) NOT NULL DEFAULT '',
  CbdclEnq VARCHAR(5) NOT NULL DEFAULT '',
  CbdCNPJProd VARCHAR(14) NOT NULL DEFAULT '',
  CbdcSelo VARCHAR(100) NOT NULL DEFAULT '',
  CbdqSelo DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdcEnq VARCHAR(3) NOT NULL DEFAULT '',
  CbdvBC_imp DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvDespAdu DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvII DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvIOF DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvBC_issqn DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvAliq DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvISSQN DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdcMunFg_issqn VARCHAR(9) NOT NULL DEFAULT '',
  CbdcListServ VARCHAR(5) NOT NULL DEFAULT '',
  CbdnTipoItem VARCHAR(2) NOT NULL DEFAULT '',
  CbdinfAdProd TEXT NULL,
  CbdIndTot VARCHAR(1) NOT NULL DEFAULT '',
  CbdvOutro DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdCilin VARCHAR(4) NOT NULL DEFAULT '',
  CbdCMT VARCHAR(9) NOT NULL DEFAULT '',
  CbdcCorDENATRAN VARCHAR(2) NOT NULL DEFAULT '',
  CbdcSitTrib VARCHAR(1) NOT NULL DEFAULT '',
  CbdxPed_item VARCHAR(15) NOT NULL DEFAULT '',
  CbdCodigoFilial VARCHAR(5) NOT NULL DEFAULT '',
  UNIQUE KEY ux_cbd001det_nota (CbdNtfNumero, CbdNtfSerie, CbdCodigoFilial, CbdnItem)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- COFINS of each item (CST as a number: "00" reads 0).
CREATE TABLE IF NOT EXISTS cbd001detcofins (
  inc BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  CbdEmpCodigo VARCHAR(5) NOT NULL DEFAULT '',
  CbdNtfSerie VARCHAR(3) NOT NULL DEFAULT '',
  CbdNtfNumero BIGINT NOT NULL DEFAULT 0,
  CbdnItem INT NOT NULL DEFAULT 0,
  CbdCST_cofins INT NOT NULL DEFAULT 0,
  CbdvBC_cofins DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdpCOFINS DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvCOFINS DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdqBCProd_cofins DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvAliqProd_cofins DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdCodigoFilial VARCHAR(5) NOT NULL DEFAULT '',
  UNIQUE KEY ux_cbd001detcofins_nota (CbdNtfNumero, CbdNtfSerie, CbdCodigoFilial, CbdnItem)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- IPI of each item.
CREATE TABLE IF NOT EXISTS cbd001detipi (
  inc BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  CbdEmpCodigo VARCHAR(5) NOT NULL DEFAULT '',
  CbdNtfSerie VARCHAR(3) NOT NULL DEFAULT '',
  CbdNtfNumero BIGINT NOT NULL DEFAULT 0,
  CbdnItem INT NOT NULL DEFAULT 0,
  CbdCST_IPI VARCHAR(2) NOT NULL DEFAULT '',
  CbdvBC_IPI DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdqUnid_IPI DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvUnid_IPI DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdpIPI DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvIPI DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdCodigoFilial VARCHAR(5) NOT NULL DEFAULT '',
  UNIQUE KEY ux_cbd001detipi_nota (CbdNtfNumero, CbdNtfSerie, CbdCodigoFilial, CbdnItem)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ICMS and ICMS-ST of each item; the situation (CST or CSOSN) as a number.
CREATE TABLE IF NOT EXISTS cbd001deticmsnormalst (
  inc BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  CbdEmpCodigo VARCHAR(5) NOT NULL DEFAULT '',
  CbdNtfSerie VARCHAR(3) NOT NULL DEFAULT '',
  CbdNtfNumero BIGINT NOT NULL DEFAULT 0,
  CbdnItem INT NOT NULL DEFAULT 0,
  CbdCST INT NOT NULL DEFAULT 0,
  Cbdorig INT NOT NULL DEFAULT 0,
  CbdmodBC INT NOT NULL DEFAULT 0,
  CbdvBC DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdpICMS DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvICMS_icms DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdmodBCST INT NOT NULL DEFAULT 0,
  CbdpMVAST DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdpRedBCST DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvBCST DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdpICMSST DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvICMSST_icms DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdpRedBC DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvBCSTRet DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvICMSSTRet DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdpBCOp DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdUFST VARCHAR(2) NOT NULL DEFAULT '',
  CbdvBCSTDest DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvICMSSTDest_icms DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdpCredSN DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvCredICMSSN DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdCodigoFilial VARCHAR(5) NOT NULL DEFAULT '',
  UNIQUE KEY ux_cbd001deticmsnormalst_nota (CbdNtfNumero, CbdNtfSerie, CbdCodigoFilial, CbdnItem)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Batch of an item that is a medicine.
CREATE TABLE IF NOT EXISTS cbd001detmed (
  inc BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  CbdEmpCodigo VARCHAR(5) NOT NULL DEFAULT '',
  CbdNtfSerie VARCHAR(3) NOT NULL DEFAULT '',
  CbdNtfNumero BIGINT NOT NULL DEFAULT 0,
  CbdnItem INT NOT NULL DEFAULT 0,
  CbdnLote VARCHAR(20) NOT NULL DEFAULT '',
  CbdqLote VARCHAR(20) NOT NULL DEFAULT '',
  CbddFab DATE NULL,
  CbddVal DATE NULL,
  CbdvPMC DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdCodigoFilial VARCHAR(5) NOT NULL DEFAULT '',
  UNIQUE KEY ux_cbd001detmed_nota (CbdNtfNumero, CbdNtfSerie, CbdCodigoFilial, CbdnItem)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- PIS of each item (CST as a number).
CREATE TABLE IF NOT EXISTS cbd001detpis (
  inc BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  CbdEmpCodigo VARCHAR(5) NOT NULL DEFAULT '',
  CbdNtfSerie VARCHAR(3) NOT NULL DEFAULT '',
  CbdNtfNumero BIGINT NOT NULL DEFAULT 0,
  CbdnItem INT NOT NULL DEFAULT 0,
  CbdCST_pis INT NOT NULL DEFAULT 0,
  CbdvBC_pis DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdpPIS DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvPIS DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdqBCprod_pis DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdvAliqProd_pis DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdCodigoFilial VARCHAR(5) NOT NULL DEFAULT '',
  UNIQUE KEY ux_cbd001detpis_nota (CbdNtfNumero, CbdNtfSerie, CbdCodigoFilial, CbdnItem)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The instalments of a queued NF-e.
CREATE TABLE IF NOT EXISTS cbd001duplicatas (
  inc BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  CbdEmpCodigo VARCHAR(5) NOT NULL DEFAULT '',
  CbdNtfSerie VARCHAR(3) NOT NULL DEFAULT '',
  CbdNtfNumero BIGINT NOT NULL DEFAULT 0,
  CbdnDup VARCHAR(100) NOT NULL DEFAULT '',
  CbddVenc DATE NULL,
  CbdvDup DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdCodigoFilial VARCHAR(5) NOT NULL DEFAULT '',
  UNIQUE KEY ux_cbd001duplicatas_nota (CbdNtfNumero, CbdNtfSerie, CbdCodigoFilial, CbdnDup)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The seal of a queued NF-e's volumes.
CREATE TABLE IF NOT EXISTS cbd001lacres (
  inc BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  CbdEmpCodigo VARCHAR(5) NOT NULL DEFAULT '',
  CbdNtfSerie VARCHAR(3) NOT NULL DEFAULT '',
  CbdNtfNumero BIGINT NOT NULL DEFAULT 0,
  CbdnLacre VARCHAR(100) NOT NULL DEFAULT '',
  CbdCodigoFilial VARCHAR(5) NOT NULL DEFAULT '',
  UNIQUE KEY ux_cbd001lacres_nota (CbdNtfNumero, CbdNtfSerie, CbdCodigoFilial)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The document a queued NF-e refers to.
CREATE TABLE IF NOT EXISTS cbd001nref (
  inc BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  CbdEmpCodigo VARCHAR(5) NOT NULL DEFAULT '',
  CbdNtfSerie VARCHAR(3) NOT NULL DEFAULT '',
  CbdNtfNumero BIGINT NOT NULL DEFAULT 0,
  CbdrefNFe VARCHAR(44) NOT NULL DEFAULT '',
  CbdcUF_refNFE VARCHAR(3) NOT NULL DEFAULT '',
  CbdAAMM VARCHAR(4) NOT NULL DEFAULT '',
  CbdCNPJ VARCHAR(14) NOT NULL DEFAULT '',
  Cbdmod_refNFE VARCHAR(2) NOT NULL DEFAULT '',
  Cbdserie_refNFE VARCHAR(3) NOT NULL DEFAULT '',
  CbdnNF_refNFE VARCHAR(11) NOT NULL DEFAULT '',
  CbdIE_refNFP VARCHAR(14) NOT NULL DEFAULT '',
  CbdRefCte VARCHAR(44) NOT NULL DEFAULT '',
  CbdnECF_refECF VARCHAR(3) NOT NULL DEFAULT '',
  CbdnCOO_refECF VARCHAR(6) NOT NULL DEFAULT '',
  CbdCPF VARCHAR(11) NOT NULL DEFAULT '',
  Cbdmod_refECF VARCHAR(2) NOT NULL DEFAULT '',
  CbdCodigoFilial VARCHAR(5) NOT NULL DEFAULT '',
  UNIQUE KEY ux_cbd001nref_nota (CbdNtfNumero, CbdNtfSerie, CbdCodigoFilial)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The process reference of a queued NF-e.
CREATE TABLE IF NOT EXISTS cbd001procref (
  inc BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  CbdEmpCodigo VARCHAR(5) NOT NULL DEFAULT '',
  CbdNtfSerie VARCHAR(3) NOT NULL DEFAULT '',
  CbdNtfNumero BIGINT NOT NULL DEFAULT 0,
  CbdnProc VARCHAR(100) NOT NULL DEFAULT '',
  CbdindProc VARCHAR(1) NOT NULL DEFAULT '',
  CbdCodigoFilial VARCHAR(5) NOT NULL DEFAULT '',
  UNIQUE KEY ux_cbd001procref_nota (CbdNtfNumero, CbdNtfSerie, CbdCodigoFilial)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The volumes of a queued NF-e.
CREATE TABLE IF NOT EXISTS cbd001vol (
  inc BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  CbdEmpCodigo VARCHAR(5) NOT NULL DEFAULT '',
  CbdNtfSerie VARCHAR(3) NOT NULL DEFAULT '',
  CbdNtfNumero BIGINT NOT NULL DEFAULT 0,
  CbdnVol VARCHAR(100) NOT NULL DEFAULT '',
  CbdqVol INT NOT NULL DEFAULT 0,
  Cbdesp VARCHAR(100) NOT NULL DEFAULT '',
  Cbdmarca VARCHAR(100) NOT NULL DEFAULT '',
  CbdpesoL_transp DECIMAL(15,3) NOT NULL DEFAULT 0,
  CbdpesoB_transp DECIMAL(15,3) NOT NULL DEFAULT 0,
  CbdCodigoFilial VARCHAR(5) NOT NULL DEFAULT '',
  UNIQUE KEY ux_cbd001vol_nota (CbdNtfNumero, CbdNtfSerie, CbdCodigoFilial)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Import additions of an item (written by the emitter's own tools, read by the TXT export).
CREATE TABLE IF NOT EXISTS cbd001detadicoes (
  inc BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  CbdEmpCodigo VARCHAR(5) NOT NULL DEFAULT '',
  CbdNtfSerie VARCHAR(3) NOT NULL DEFAULT '',
  CbdNtfNumero BIGINT NOT NULL DEFAULT 0,
  CbdnItem INT NOT NULL DEFAULT 0,
  CbdnAdicao INT NOT NULL DEFAULT 0,
  CbdnSeqAdic INT NOT NULL DEFAULT 0,
  CbdcFabricante VARCHAR(100) NOT NULL DEFAULT '',
  CbdvDescDI DECIMAL(15,4) NOT NULL DEFAULT 0,
  CbdCodigoFilial VARCHAR(5) NOT NULL DEFAULT '',
  KEY ix_cbd001detadicoes_nota (CbdNtfNumero, CbdNtfSerie, CbdCodigoFilial)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Weapons of an item.
CREATE TABLE IF NOT EXISTS cbd001detarma (
  inc BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  CbdEmpCodigo VARCHAR(5) NOT NULL DEFAULT '',
  CbdNtfSerie VARCHAR(3) NOT NULL DEFAULT '',
  CbdNtfNumero BIGINT NOT NULL DEFAULT 0,
  CbdnItem INT NOT NULL DEFAULT 0,
  CbdtpArma VARCHAR(1) NOT NULL DEFAULT '',
  CbdnSerie_arma VARCHAR(15) NOT NULL DEFAULT '',
  CbdnCano VARCHAR(15) NOT NULL DEFAULT '',
  Cbddescr VARCHAR(256) NOT NULL DEFAULT '',
  CbdCodigoFilial VARCHAR(5) NOT NULL DEFAULT '',
  KEY ix_cbd001detarma_nota (CbdNtfNumero, CbdNtfSerie, CbdCodigoFilial)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Import declarations of an item.
CREATE TABLE IF NOT EXISTS cbd001detdi (
  inc BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  CbdEmpCodigo VARCHAR(5) NOT NULL DEFAULT '',
  CbdNtfSerie VARCHAR(3) NOT NULL DEFAULT '',
  CbdNtfNumero BIGINT NOT NULL DEFAULT 0,
  CbdnItem INT NOT NULL DEFAULT 0,
  CbdnDI VARCHAR(12) NOT NULL DEFAULT '',
  CbddDI DATE NULL,
  CbdxLocDesemb VARCHAR(100) NOT NULL DEFAULT '',
  CbdUFDesemb VARCHAR(2) NOT NULL DEFAULT '',
  CbddDesemb DATE NULL,
  CbdcExportador VARCHAR(100) NOT NULL DEFAULT '',
  CbdCodigoFilial VARCHAR(5) NOT NULL DEFAULT '',
  KEY ix_cbd001detdi_nota (CbdNtfNumero, CbdNtfSerie, CbdCodigoFilial)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Remarks to the tax authority.
CREATE TABLE IF NOT EXISTS cbd001obsfisco (
  inc BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  CbdEmpCodigo VARCHAR(5) NOT NULL DEFAULT '',
  CbdNtfSerie VARCHAR(3) NOT NULL DEFAULT '',
  CbdNtfNumero BIGINT NOT NULL DEFAULT 0,
  CbdxCampo VARCHAR(20) NOT NULL DEFAULT '',
  CbdxTexto VARCHAR(100) NOT NULL DEFAULT '',
  CbdCodigoFilial VARCHAR(5) NOT NULL DEFAULT '',
  KEY ix_cbd001obsfisco_nota (CbdNtfNumero, CbdNtfSerie, CbdCodigoFilial)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Trailers of the transport.
CREATE TABLE IF NOT EXISTS cbd001reboque (
  inc BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  CbdEmpCodigo VARCHAR(5) NOT NULL DEFAULT '',
  CbdNtfSerie VARCHAR(3) NOT NULL DEFAULT '',
  CbdNtfNumero BIGINT NOT NULL DEFAULT 0,
  Cbdplaca_rebtransp VARCHAR(8) NOT NULL DEFAULT '',
  CbdUF_rebtransp VARCHAR(2) NOT NULL DEFAULT '',
  CbdRNTC_rebtransp VARCHAR(20) NOT NULL DEFAULT '',
  CbdCodigoFilial VARCHAR(5) NOT NULL DEFAULT '',
  KEY ix_cbd001reboque_nota (CbdNtfNumero, CbdNtfSerie, CbdCodigoFilial)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The queue row of an NF-e, written last: the emitter takes it with status "N" (or "V", preview first)
-- and writes its progress back ("P", "E" processing; return code 100 authorised).
CREATE TABLE IF NOT EXISTS nfe012 (
  inc BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  CbdEmpCodigo VARCHAR(5) NOT NULL DEFAULT '',
  CbdNtfSerie VARCHAR(3) NOT NULL DEFAULT '',
  CbdNtfNumero BIGINT NOT NULL DEFAULT 0,
  CbdAcao VARCHAR(1) NOT NULL DEFAULT '',
  CbdProcStatus VARCHAR(1) NOT NULL DEFAULT '',
  CbdSituacao INT NOT NULL DEFAULT 0,
  CbdStsRetCodigo INT NOT NULL DEFAULT 0,
  CbdStsRetNome VARCHAR(100) NOT NULL DEFAULT '',
  CbdDtaProcessamento DATETIME NULL,
  CbdNFEChaAcesso VARCHAR(44) NOT NULL DEFAULT '',
  CbdMarca VARCHAR(1) NOT NULL DEFAULT '',
  CbdXML MEDIUMTEXT NULL,
  CbdCodigoFilial VARCHAR(5) NOT NULL DEFAULT '',
  UNIQUE KEY ux_nfe012_nota (CbdNtfNumero, CbdNtfSerie, CbdCodigoFilial)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The queue monitor lists by emission day, processing day and access key.
ALTER TABLE cbd001 ADD INDEX IF NOT EXISTS ix_cbd001_demi (CbddEmi);
ALTER TABLE nfe012 ADD INDEX IF NOT EXISTS ix_nfe012_processamento (CbdDtaProcessamento);
ALTER TABLE nfe012 ADD INDEX IF NOT EXISTS ix_nfe012_chave (CbdNFEChaAcesso);

-- A text read as a whole number as the program reads it: 0 when it is not one.
DELIMITER $$
CREATE OR REPLACE FUNCTION InteiroNF(pTexto VARCHAR(60)) RETURNS BIGINT DETERMINISTIC
BEGIN
  RETURN IF(TRIM(IFNULL(pTexto, '')) REGEXP '^[0-9]+$', CAST(TRIM(pTexto) AS SIGNED), 0);
END$$
DELIMITER ;

-- AjustaCsosnNFe: the ICMS situations of a queued NF-e of a Simples Nacional issuer (regime "1")
-- rewritten as its CSOSNs, every item given one, as the emitter requires: 0, 20, 40, 41 as 102; 10, 30, 70
-- as 202 (with tax substitution); 50, 51 as 400; 60 as 500; any other regime-normal situation (90, 80 …)
-- as 900. A CSOSN already there stays. Both issues call it (the program's and GerarNFe).
DELIMITER $$
CREATE OR REPLACE PROCEDURE AjustaCsosnNFe(IN pFilial VARCHAR(5), IN pSerie VARCHAR(3), IN pNumero BIGINT)
BEGIN
  UPDATE cbd001deticmsnormalst SET cbdcst = CASE
      WHEN cbdcst IN (0, 20, 40, 41) THEN 102 WHEN cbdcst IN (10, 30, 70) THEN 202
      WHEN cbdcst IN (50, 51) THEN 400 WHEN cbdcst = 60 THEN 500 ELSE 900 END
   WHERE cbdcst < 100 AND CbdEmpCodigo = pFilial AND CbdNtfSerie = pSerie AND CbdNtfNumero = pNumero
     AND CbdCodigoFilial = pFilial;
END$$
DELIMITER ;

-- GerarNFe: the issue of the workstation's invoice by the database, for the branches that hand it to the
-- procedure. It numbers, records and queues exactly as the program's own issue does, in one
-- transaction: the number (re-issued, the series' counter or the branch's, skipping numbers the queue
-- holds in processing), the clearing of a re-issued number (refused when authorised or processing),
-- the issued-invoice register and items, the posted goods receipt of an entry invoice (pEstoque "X"
-- posted, " " left open for the goods receipt to finish), the NF-e queue rows with nfe012 last, the
-- links and the deletion of the work rows. What the call does not carry comes from the registers: the
-- recipient from its customer or supplier row, the totals from the work rows, the emission date the
-- server's. pNumeroNota gets the invoice's number.
DELIMITER $$
CREATE OR REPLACE PROCEDURE GerarNFe(
  IN pFilial VARCHAR(5), IN pIP VARCHAR(15), IN pPrimeira VARCHAR(1), IN pNumero VARCHAR(20),
  IN pTipo VARCHAR(1), IN pTipoEmissao VARCHAR(1), IN pModelo VARCHAR(2), IN pFinalidade VARCHAR(1),
  IN pSituacao VARCHAR(2), IN pNatureza VARCHAR(60), IN pGeraIcms VARCHAR(1), IN pDocumento VARCHAR(20),
  IN pDesconto VARCHAR(20), IN pFrete VARCHAR(20), IN pSeguro VARCHAR(20), IN pDespesas VARCHAR(20),
  IN pMarca VARCHAR(20), IN pCliente VARCHAR(20), IN pFornecedor VARCHAR(20), IN pTransportadora VARCHAR(20),
  IN pVeiculo VARCHAR(20), IN pInfo VARCHAR(10), IN pCfopTransp VARCHAR(5), IN pSerie VARCHAR(3),
  IN pOperador VARCHAR(10), IN pCfop VARCHAR(5), IN pObs TEXT, IN pTipoFrete VARCHAR(1), IN pVolumes VARCHAR(10),
  IN pQtdVolumes VARCHAR(10), IN pEspecie VARCHAR(20), IN pBranco VARCHAR(1), IN pNFe VARCHAR(1),
  IN pIndPag VARCHAR(1), IN pEstoque VARCHAR(1), IN pCRT VARCHAR(1), OUT pNumeroNota BIGINT)
BEGIN
  DECLARE vNumero BIGINT DEFAULT 0;
  DECLARE vSerie VARCHAR(3);
  DECLARE vSelo BIGINT DEFAULT 0;
  DECLARE vTemSerie INT DEFAULT 0;
  DECLARE vSerieTexto VARCHAR(3) DEFAULT '';
  DECLARE vDoc BIGINT DEFAULT InteiroNF(pDocumento);
  DECLARE vDesconto, vFrete, vSeguro, vDespesas, vBruto, vLiquido, vIpi DECIMAL(20,4) DEFAULT 0;
  DECLARE vBc, vIcms, vBcSt, vSt, vAliqUltimo, vIcmsFrete, vCsll, vTotalNF DECIMAL(20,4) DEFAULT 0;
  DECLARE vPisT, vCofinsT, vIpiT, vRateio DECIMAL(20,4) DEFAULT 0;
  DECLARE vSimplesST INT DEFAULT 0;
  DECLARE vGrupos INT DEFAULT 0;
  DECLARE vDescBase INT DEFAULT 0;
  DECLARE vNome, vDocDest, vEnd, vNro, vBairro, vCep, vCidade, vUF, vFone, vIE, vEmail VARCHAR(100) DEFAULT '';
  DECLARE vMunDest VARCHAR(10) DEFAULT '';
  DECLARE vEntrada INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    DROP TEMPORARY TABLE IF EXISTS tmp_gerarnfe;
    RESIGNAL;
  END;

  SET vSerie = CAST(InteiroNF(LEFT(pSerie, 3)) AS CHAR);
  SELECT IFNULL(MAX(serie), pSerie) INTO vSerieTexto FROM serienf
    WHERE codigofilial = pFilial AND InteiroNF(serie) = InteiroNF(pSerie);
  SET vDesconto = CAST(pDesconto AS DECIMAL(20,4)), vFrete = CAST(pFrete AS DECIMAL(20,4)),
      vSeguro = CAST(pSeguro AS DECIMAL(20,4)), vDespesas = CAST(pDespesas AS DECIMAL(20,4));
  SET vEntrada = (pTipo = '0');
  START TRANSACTION;
  SELECT IFNULL(BCICMSProduto, '') = 'N' INTO vDescBase FROM configfinanc WHERE codigofilial = pFilial LIMIT 1;

  -- The number.
  IF pPrimeira = 'N' THEN
    SET vNumero = InteiroNF(pNumero);
    SELECT ultimoselonf INTO vSelo FROM configfinanc WHERE codigofilial = pFilial LIMIT 1;
  ELSE
    SELECT COUNT(*) INTO vTemSerie FROM serienf
      WHERE codigofilial = pFilial AND InteiroNF(serie) = InteiroNF(pSerie);
    numeracao: LOOP
      UPDATE configfinanc SET ultimoselonf = LAST_INSERT_ID(ultimoselonf + 1) WHERE codigofilial = pFilial;
      IF ROW_COUNT() = 0 THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Contador da nota fiscal não encontrado.';
      END IF;
      SET vSelo = LAST_INSERT_ID();
      IF vTemSerie > 0 THEN
        UPDATE serienf SET sequencial = LAST_INSERT_ID(sequencial + 1)
          WHERE codigofilial = pFilial AND serie = vSerieTexto;
      ELSE
        UPDATE configfinanc SET fatultnumnf = LAST_INSERT_ID(fatultnumnf + 1) WHERE codigofilial = pFilial;
      END IF;
      SET vNumero = LAST_INSERT_ID();
      IF NOT EXISTS (SELECT 1 FROM nfe012 WHERE CbdProcStatus IN ('P', 'E') AND CbdNtfNumero = vNumero
                     AND CbdNtfSerie = vSerie AND CbdCodigoFilial = pFilial) THEN
        LEAVE numeracao;
      END IF;
    END LOOP;
  END IF;
  SET pNumeroNota = vNumero;

  -- A number written again: its earlier rows go, unless the NF-e is authorised or in processing.
  IF EXISTS (SELECT 1 FROM contnfsaida WHERE notafiscal = vNumero AND serie = vSerie AND codigofilial = pFilial
             AND TRIM(chave_nfe) <> '')
     OR EXISTS (SELECT 1 FROM nfe012 WHERE CbdNtfNumero = vNumero AND CbdNtfSerie = vSerie
                AND CbdCodigoFilial = pFilial AND (CbdStsRetCodigo = 100 OR CbdProcStatus IN ('P', 'E'))) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT =
      'A nota fiscal já foi autorizada ou está em processamento no emissor de NF-e e não pode ser emitida novamente.';
  END IF;
  DELETE FROM contnfsaida WHERE notafiscal = vNumero AND serie = vSerie AND codigofilial = pFilial;
  DELETE FROM vendanf WHERE notafiscal = vNumero AND serienf = vSerie AND codigofilial = pFilial;
  DELETE FROM nfe012 WHERE CbdNtfNumero = vNumero AND CbdNtfSerie = vSerie AND CbdCodigoFilial = pFilial;
  DELETE FROM cbd001 WHERE CbdNtfNumero = vNumero AND CbdNtfSerie = vSerie AND CbdCodigoFilial = pFilial;
  DELETE FROM cbd001det WHERE CbdNtfNumero = vNumero AND CbdNtfSerie = vSerie AND CbdCodigoFilial = pFilial;
  DELETE FROM cbd001detadicoes WHERE CbdNtfNumero = vNumero AND CbdNtfSerie = vSerie AND CbdCodigoFilial = pFilial;
  DELETE FROM cbd001detarma WHERE CbdNtfNumero = vNumero AND CbdNtfSerie = vSerie AND CbdCodigoFilial = pFilial;
  DELETE FROM cbd001detcofins WHERE CbdNtfNumero = vNumero AND CbdNtfSerie = vSerie AND CbdCodigoFilial = pFilial;
  DELETE FROM cbd001deticmsnormalst WHERE CbdNtfNumero = vNumero AND CbdNtfSerie = vSerie AND CbdCodigoFilial = pFilial;
  DELETE FROM cbd001detdi WHERE CbdNtfNumero = vNumero AND CbdNtfSerie = vSerie AND CbdCodigoFilial = pFilial;
  DELETE FROM cbd001detipi WHERE CbdNtfNumero = vNumero AND CbdNtfSerie = vSerie AND CbdCodigoFilial = pFilial;
  DELETE FROM cbd001detmed WHERE CbdNtfNumero = vNumero AND CbdNtfSerie = vSerie AND CbdCodigoFilial = pFilial;
  DELETE FROM cbd001detpis WHERE CbdNtfNumero = vNumero AND CbdNtfSerie = vSerie AND CbdCodigoFilial = pFilial;
  DELETE FROM cbd001duplicatas WHERE CbdNtfNumero = vNumero AND CbdNtfSerie = vSerie AND CbdCodigoFilial = pFilial;
  DELETE FROM cbd001lacres WHERE CbdNtfNumero = vNumero AND CbdNtfSerie = vSerie AND CbdCodigoFilial = pFilial;
  DELETE FROM cbd001nref WHERE CbdNtfNumero = vNumero AND CbdNtfSerie = vSerie AND CbdCodigoFilial = pFilial;
  DELETE FROM cbd001obsfisco WHERE CbdNtfNumero = vNumero AND CbdNtfSerie = vSerie AND CbdCodigoFilial = pFilial;
  DELETE FROM cbd001procref WHERE CbdNtfNumero = vNumero AND CbdNtfSerie = vSerie AND CbdCodigoFilial = pFilial;
  DELETE FROM cbd001reboque WHERE CbdNtfNumero = vNumero AND CbdNtfSerie = vSerie AND CbdCodigoFilial = pFilial;
  DELETE FROM cbd001vol WHERE CbdNtfNumero = vNumero AND CbdNtfSerie = vSerie AND CbdCodigoFilial = pFilial;

  -- The recipient, from its register.
  IF pFornecedor <> '0' AND TRIM(pFornecedor) <> '' THEN
    SELECT razaosocial, CONCAT(TRIM(CPF), TRIM(CGC)), ENDERECO, numero, BAIRRO, CEP, CIDADE, ESTADO, TELEFONE,
           INSCRICAO, ''
      INTO vNome, vDocDest, vEnd, vNro, vBairro, vCep, vCidade, vUF, vFone, vIE, vEmail
      FROM fornecedores WHERE Codigo = pFornecedor LIMIT 1;
  ELSE
    SELECT nome, CONCAT(TRIM(cnpj), TRIM(cpf)), endereco, numero, bairro, cep, cidade, estado, telefone,
           inscricao, email
      INTO vNome, vDocDest, vEnd, vNro, vBairro, vCep, vCidade, vUF, vFone, vIE, vEmail
      FROM clientes WHERE codigo = pCliente LIMIT 1;
  END IF;
  SET vCep = REGEXP_REPLACE(vCep, '[^0-9]', ''), vFone = REGEXP_REPLACE(vFone, '[^0-9]', ''),
      vIE = REPLACE(REPLACE(vIE, '.', ''), '-', '');
  SELECT IFNULL(MAX(a.id), '') INTO vMunDest FROM tab_municipios a JOIN estados b ON a.iduf = b.id
    WHERE a.nome = vCidade AND b.uf = vUF;

  -- The work items with the product data (as the checkout's AtualizaVendas), then their totals.
  IF pFilial = '00001' THEN
    UPDATE vendas v JOIN produtos p ON p.codigo = v.codigo AND p.codigofilial = pFilial
      SET v.documento = 0, v.operador = pOperador, v.codigocliente = 0, v.comissao = p.tipocomissao,
          v.grupo = p.grupo, v.subgrupo = p.subgrupo, v.custo = p.custo, v.situacao = p.situacao,
          v.customedio = p.customedio, v.fornecedor = p.fornecedor, v.fabricante = p.fabricante,
          v.data = CURRENT_DATE, v.secao = p.secao, v.codigobarras = p.codigobarras, v.tipo = p.tipo,
          v.despesasacessorias = p.despesasacessorias, v.ecfnumero = '', v.classe = ''
      WHERE v.id = pIP;
  ELSE
    UPDATE vendas v JOIN produtosfilial p ON p.codigo = v.codigo AND p.codigofilial = pFilial
      SET v.documento = 0, v.operador = pOperador, v.codigocliente = 0, v.comissao = p.tipocomissao,
          v.grupo = p.grupo, v.subgrupo = p.subgrupo, v.custo = p.custo, v.situacao = p.situacao,
          v.customedio = p.customedio, v.fornecedor = p.fornecedor, v.fabricante = p.fabricante,
          v.data = CURRENT_DATE, v.secao = p.secao, v.codigobarras = p.codigobarras, v.tipo = p.tipo,
          v.despesasacessorias = p.despesasacessorias, v.ecfnumero = '', v.classe = ''
      WHERE v.id = pIP;
  END IF;
  SELECT IFNULL(SUM(preco * quantidade), 0), IFNULL(SUM(preco * quantidade * aliquotaIPI / 100), 0)
    INTO vBruto, vIpi FROM vendas WHERE id = pIP;
  SET vLiquido = vBruto - vDesconto;

  -- The work items stamped with the invoice (as the program's issue does).
  UPDATE vendas SET codigobarras = '', icms = IF(pGeraIcms = 'S', icms, 0) WHERE id = pIP AND LENGTH(codigobarras) < 8;
  IF vEntrada THEN
    UPDATE vendas SET pis = 0, cofins = 0 WHERE id = pIP AND cfop NOT IN
      ('1.101','1.102','1.201','1.202','2.102','1.401','1.403','1.410','1.933','2.933');
  ELSE
    UPDATE vendas SET pis = 0, cofins = 0, cstpis = '49', cstcofins = '49' WHERE id = pIP AND cfop NOT IN
      ('5.102','6.102','5.101','6.101','5.402','6.402','5.401','6.401','5.403','6.403','6.404','5.405');
  END IF;
  UPDATE vendas SET notafiscal = vNumero, serieNF = vSerie, modelodocfiscal = pModelo,
                    icms = IF(pGeraIcms = 'S', icms, 0) WHERE id = pIP;

  -- Each item's taxes, in the items' order.
  DROP TEMPORARY TABLE IF EXISTS tmp_gerarnfe;
  CREATE TEMPORARY TABLE tmp_gerarnfe (PRIMARY KEY (nItem)) AS
    SELECT v.*, ROW_NUMBER() OVER (ORDER BY v.inc) AS nItem,
           IFNULL(IF(pFilial = '00001', p.complementodescricao, pf.complementodescricao), '') AS pComplemento,
           IFNULL(IF(pFilial = '00001', p.ncm, pf.ncm), '') AS pNcm,
           IFNULL(IF(pFilial = '00001', p.nbm, pf.nbm), '') AS pNbm,
           IFNULL(IF(pFilial = '00001', p.cprodanp, pf.cprodanp), '') AS pAnp,
           IFNULL(IF(pFilial = '00001', p.codif, pf.codif), '') AS pCodif,
           IFNULL(IF(pFilial = '00001', p.cide, pf.cide), 0) AS pCide,
           IFNULL(IF(pFilial = '00001', p.origem, pf.origem), '') AS pOrigem,
           IFNULL(IF(pFilial = '00001', p.modalidadeDetBaseCalcICMS, pf.modalidadeDetBaseCalcICMS), '') AS pMod,
           IFNULL(IF(pFilial = '00001', p.modalidadedetBaseCalcICMsST, pf.modalidadedetBaseCalcICMsST), '') AS pModST,
           IFNULL(IF(pFilial = '00001', p.tipo, pf.tipo), '') AS prdTipo,
           IFNULL(IF(pFilial = '00001', p.tributacaoPIS, pf.tributacaoPIS), '') AS pCstPis,
           IFNULL(IF(pFilial = '00001', p.tributacaoCOFINS, pf.tributacaoCOFINS), '') AS pCstCofins,
           CAST(0 AS DECIMAL(20,4)) AS subItem, CAST(0 AS DECIMAL(20,4)) AS bcItem, CAST(0 AS DECIMAL(20,4)) AS icmsItem,
           CAST(0 AS DECIMAL(20,4)) AS bcstItem, CAST(0 AS DECIMAL(20,4)) AS stItem, CAST(0 AS DECIMAL(20,4)) AS ipiStItem
      FROM vendas v
      LEFT JOIN produtos p ON pFilial = '00001' AND p.codigo = v.codigo AND p.codigofilial = pFilial
      LEFT JOIN produtosfilial pf ON pFilial <> '00001' AND pf.codigo = v.codigo AND pf.codigofilial = pFilial
     WHERE v.id = pIP AND v.cancelado = 'N';
  UPDATE tmp_gerarnfe SET subItem = total - IF(vDescBase, ratdesc, 0) + ratfrete + ratseguro + ratdespesas
    WHERE tributacao NOT IN ('04', '06', '40', '60');
  UPDATE tmp_gerarnfe SET bcItem = ROUND(subItem - ROUND(subItem * percentualRedBaseCalcICMS / 100, 4), 4)
    WHERE tributacao NOT IN ('04', '06', '40', '60');
  UPDATE tmp_gerarnfe SET icmsItem = ROUND(bcItem * icms / 100, 4);
  UPDATE tmp_gerarnfe SET ipiStItem = ROUND((total + ratfrete + ratdespesas + ratseguro - ratdesc) * aliquotaIPI / 100, 4)
    WHERE tributacao IN ('10', '70');
  UPDATE tmp_gerarnfe SET bcstItem = ROUND((subItem + ipiStItem) + ROUND((subItem + ipiStItem) * mvast / 100, 4), 4)
    WHERE tributacao IN ('10', '70');
  UPDATE tmp_gerarnfe SET bcstItem = ROUND(bcstItem - ROUND(bcstItem * percentualRedBaseCalcICMSST / 100, 4), 4)
    WHERE tributacao = '70';
  -- Each item's own ST share, never below zero.
  UPDATE tmp_gerarnfe SET bcstItem = GREATEST(bcstItem, 0), stItem = GREATEST(ROUND(GREATEST(bcstItem, 0) * icmsst / 100, 4) - icmsItem, 0)
    WHERE tributacao IN ('10', '70');
  IF pGeraIcms = 'S' THEN
    SELECT IFNULL(SUM(IF(icms > 0, bcItem, 0)), 0), IFNULL(SUM(icmsItem), 0), IFNULL(SUM(IF(icmsst > 0, bcstItem, 0)), 0),
           IFNULL(SUM(stItem), 0), IFNULL(MAX(tributacao = '10') AND pCRT = '1', 0)
      INTO vBc, vIcms, vBcSt, vSt, vSimplesST FROM tmp_gerarnfe;
    SELECT icms INTO vAliqUltimo FROM tmp_gerarnfe ORDER BY nItem DESC LIMIT 1;
  END IF;
  SELECT ROUND(vBruto * IFNULL(CSLL, 0) / 100, 4) INTO vCsll FROM configfinanc WHERE codigofilial = pFilial LIMIT 1;
  SET vIcmsFrete = ROUND(vFrete * vAliqUltimo / 100, 4);
  SET vLiquido = vLiquido + vSt;
  SET vTotalNF = vBruto - vDesconto + vFrete + vSeguro + vDespesas + vSt;

  -- The issued-invoice register and items.
  INSERT INTO contnfsaida (notafiscal, documento, codigofilial, data, dataemissao, operador, cfop, codcliente,
    cliente, cnpjcpf, endereco, bairro, cidade, cep, estado, telefone, email, inscricao, total, desconto, liquido,
    transportadora, placa, inscricaotr, cnpjcpftr, obs, basecalculo, totalicms, basecalculoICMSST, totalICMSST,
    TotalProduto, totalfrete, totalseguro, totaldesconto, despesasacessorias, totalipi, totalNF, tipofrete,
    pesobruto, volumes, quantidadevolume, especievolume, marca, numero, tipo, tipoemissao, finalidade,
    codfornecedor, situacaonf, selofiscal, cfoptransportador, codigoANTT, totalICMSfrete, serie, nrefcuf, nrefaamm,
    nrefcnpj, nrefmodelo, nrefserie, nrefnnf, nrefnfe, modelodocfiscal, idinfocomplementar)
  VALUES (vNumero, vDoc, pFilial, CURRENT_DATE, CURRENT_DATE, pOperador, pCfop,
    IF(pFornecedor <> '0' AND TRIM(pFornecedor) <> '', pFornecedor, pCliente), vNome, vDocDest,
    CONCAT(vEnd, ' ', vNro), vBairro, vCidade, vCep, vUF, vFone, ' ', vIE, vBruto, vDesconto, vLiquido,
    '', '', '', '', pObs, vBc, vIcms, vBcSt, vSt, vBruto, vFrete, vSeguro, vDesconto, vDespesas, 0, vLiquido,
    pTipoFrete, 0, InteiroNF(pVolumes), InteiroNF(pQtdVolumes), pEspecie, pMarca, vNumero, pTipo,
    pTipoEmissao, pFinalidade, pFornecedor, pSituacao, vSelo, pCfopTransp, '', vIcmsFrete, vSerie, '', '', '', '',
    '', '', '', pModelo, InteiroNF(pInfo));
  INSERT INTO vendanf (`codigofilial`,`operador`,`data`,`codigo`,`produto`,`quantidade`,`preco`,`custo`,`precooriginal`,`Descontoperc`,`id`,`descontovalor`,`total`,`vendedor`,`nrcontrole`,`documento`,`grupo`,`subgrupo`,`comissao`,`ratdesc`,`rateioencargos`,`situacao`,`customedio`,`ecfnumero`,`fornecedor`,`fabricante`,`NotaFiscal`,`icms`,`classe`,`secao`,`lote`,`tributacao`,`aentregar`,`quantidadeanterior`,`quantidadeatualizada`,`codigofiscal`,`customedioanterior`,`codigocliente`,`numerodevolucao`,`codigobarras`,`ipi`,`unidade`,`embalagem`,`grade`,`romaneio`,`tipo`,`cofins`,`pis`,`despesasacessorias`,`percentualRedBaseCalcICMS`,`serieNF`,`cfop`,`acrescimototalitem`,`cstpis`,`cstcofins`,`icmsst`,`percentualRedBaseCalcICMSST`,`mvast`,`subserienf`,`modelodocfiscal`,`aliquotaIPI`,`ecffabricacao`,`coo`,`cancelado`,`eaddados`,`ccf`,`pcredsn`,`qUnidIPI`,`vUnidIPI`,`ncm`,`nbm`,`ncmespecie`,`ratfrete`,`ratseguro`,`ratdespesas`,`cstipi`,`origem`,`datafabricacao`,`vencimentoproduto`,`modalidadeDetBaseCalcICMS`,`modalidadeDetBaseCalcICMSst`)
    SELECT `codigofilial`,`operador`,`data`,`codigo`,`produto`,`quantidade`,`preco`,`custo`,`precooriginal`,`Descontoperc`,`id`,`descontovalor`,`total`,`vendedor`,`nrcontrole`,`documento`,`grupo`,`subgrupo`,`comissao`,`ratdesc`,`rateioencargos`,`situacao`,`customedio`,`ecfnumero`,`fornecedor`,`fabricante`,`NotaFiscal`,`icms`,`classe`,`secao`,`lote`,`tributacao`,`aentregar`,`quantidadeanterior`,`quantidadeatualizada`,`codigofiscal`,`customedioanterior`,`codigocliente`,`numerodevolucao`,`codigobarras`,`ipi`,`unidade`,`embalagem`,`grade`,`romaneio`,`tipo`,`cofins`,`pis`,`despesasacessorias`,`percentualRedBaseCalcICMS`,`serieNF`,`cfop`,`acrescimototalitem`,`cstpis`,`cstcofins`,`icmsst`,`percentualRedBaseCalcICMSST`,`mvast`,`subserienf`,`modelodocfiscal`,`aliquotaIPI`,`ecffabricacao`,`coo`,`cancelado`,`eaddados`,`ccf`,`pcredsn`,`qUnidIPI`,`vUnidIPI`,`ncm`,`nbm`,`ncmespecie`,`ratfrete`,`ratseguro`,`ratdespesas`,`cstipi`,`origem`,`datafabricacao`,`vencimentoproduto`,`modalidadeDetBaseCalcICMS`,`modalidadeDetBaseCalcICMSst`
      FROM vendas WHERE id = pIP;

  -- An entry invoice is also a goods receipt: posted ("X"), or left open for the goods receipt to
  -- finish with the stock (" ").
  IF vEntrada THEN
    INSERT INTO moventradas (codigofilial, nf, codigofornecedor, fornecedor, dataemissao, baseicms, icms,
      baseicmssubst, icmssubst, ipi, frete, despesas, valorprodutos, valornota, data, usuario, cfopentrada, tipofrete,
      serie, descontos, ip, especie, UFemitente, horaemissao, basecalculoipi, modeloNF, situacaoNF, lancada,
      emitente, dataentrada, exportarfiscal)
    SELECT LEFT(pFilial, 5), vNumero, IF(pFornecedor <> '0' AND TRIM(pFornecedor) <> '', pFornecedor, pCliente),
      LEFT(vNome, 50), CURRENT_DATE, vBruto, vIcms, 0, 0, vIpi, vFrete, vDespesas, vBruto, vLiquido, CURRENT_DATE,
      pOperador, pCfop, pTipoFrete, vSerieTexto, 0, pIP, especieNF, vUF, CURRENT_TIME, 0, LEFT(modeloDocFiscal, 2),
      pSituacao, pEstoque, 'P', CURRENT_DATE, 'S'
      FROM configfinanc WHERE codigofilial = pFilial LIMIT 1;
    INSERT INTO entradas (codigofilial, numero, codigo, descricao, fornecedor, codfornecedor, quantidade, nf, quantnf,
      custonf, custo, custocalculado, ultcusto, precovenda, precoanterior, data, icmsentrada, ipi, margemlucro, usuario,
      frete, customedio, grupo, subgrupo, icms, lancada, dataentrada, totalitem, cstpis, pis, cstcofins, cofins,
      ratdesconto)
    SELECT LEFT(pFilial, 5), LAST_INSERT_ID(), codigo, produto, LEFT(vNome, 50), pCliente, quantidade, vNumero, 0, 0,
      preco, 0, 0, 0, 0, CURRENT_DATE, icms, 0, 0, pOperador, vFrete, 0, grupo, subgrupo, icms, pEstoque,
      CURRENT_DATE, total, cstpis, pis, cstcofins, cofins, 0
      FROM vendas WHERE id = pIP;
  END IF;

  -- The NF-e queue rows.
  IF pNFe = 'S' THEN
    INSERT INTO cbd001 (CbdEmpCodigo, CbdNtfNumero, CbdNtfSerie, CbdUsuImpPadrao, CbdcUF, CbdnatOp, CbdindPag, Cbdmod,
      CbddEmi, CbddSaiEnt, CbdhrSaiEnt, CbdtpNf, CbdcMunFg, CbdtpImp, CbdtpEmis, CbdfinNFe, CbdCNPJ_emit, CbdCPF_emit,
      CbdxNome, CbdxFant, CbdxLgr, Cbdnro, CbdxCpl, CbdxBairro, CbdcMun, CbdxMun, CbdUF, CbdCEP, CbdcPais, CbdxPais,
      Cbdfone, CbdIE, CbdIEST, CbdIM, CbdCNAE, CbdCNPJ_dest, CbdCPF_dest, CbdxNome_dest, CbdxLgr_dest, CbdxEmail_dest,
      Cbdnro_dest, CbdxCpl_dest, CbdxBairro_dest, CbdcMun_dest, CbdxMun_dest, CbdUF_dest, CbdCEP_dest, CbdcPais_dest,
      CbdxPais_dest, Cbdfone_dest, CbdIE_dest, CbdISUF, CbdCNPJ_ret, CbdxLgr_ret, Cbdnro_ret, CbdxCpl_ret,
      CbdxBairro_ret, CbdcMun_ret, CbdxMun_ret, CbdUF_ret, CbdCNPJ_entr, CbdxLgr_entr, Cbdnro_entr, CbdxBairro_entr,
      CbdcMun_entr, CbdxMun_entr, CbdUF_entr, CbdvBC_ttlnfe, CbdvICMS_ttlnfe, CbdvBCST_ttlnfe, CbdvST_ttlnfe,
      CbdvProd_ttlnfe, CbdvFrete_ttlnfe, CbdvSeg_ttlnfe, CbdvDesc_ttlnfe, CbdvII_ttlnfe, CbdvIPI_ttlnfe,
      CbdvPIS_ttlnfe, CbdvCOFINS_ttlnfe, CbdvOutro, CbdvNF, CbdvRetCSLL, CbdmodFrete, CbdCFOP_transp,
      CbdcMunFG_transp, CbdRNTC, CbdnFat, CbdvOrig, CbdvDesc_cob, CbdvLiq, CbdinfAdFisco, CbdinfCpl, CbdUFEmbarq,
      CbdxLocEmbarq, CbdFax, CbdCRT, CbdCodigoFilial)
    SELECT pFilial, vNumero, vSerie, '', IFNULL((SELECT id FROM estados WHERE uf = f.estado), ''), UPPER(pNatureza),
      pIndPag, c.modeloDocFiscal, CURRENT_DATE, NULL, NULL, pTipo,
      IFNULL((SELECT MAX(a.id) FROM tab_municipios a JOIN estados b ON a.iduf = b.id
              WHERE a.nome = f.cidade AND b.uf = f.estado), ''),
      '1', pTipoEmissao, pFinalidade, f.cnpj, '', f.empresa, f.fantasia, f.endereco, f.numero, f.complemento,
      f.bairro,
      IFNULL((SELECT MAX(a.id) FROM tab_municipios a JOIN estados b ON a.iduf = b.id
              WHERE a.nome = f.cidade AND b.uf = f.estado), ''),
      f.cidade, f.estado, f.cep, '1058', 'BRASIL', LEFT(f.telefone1, 11), f.inscricao, '', f.inscricaomunicipal,
      f.CNAE, IF(LENGTH(vDocDest) >= 12, vDocDest, ''), IF(LENGTH(vDocDest) = 11, vDocDest, ''), vNome, vEnd,
      vEmail, vNro, '', vBairro, vMunDest, vCidade, vUF, vCep, '1058', 'BRASIL', LEFT(IF(vFone = '', '0', vFone), 11),
      vIE, '', '', '', '', '', '', '0', '', '', vDocDest, '', '', '', vMunDest, '', vUF,
      IF(pCRT <> '1', vBc, 0), IF(pCRT <> '1', vIcms, 0), IF(pCRT <> '1' OR vSimplesST, vBcSt, 0),
      IF(pCRT <> '1' OR vSimplesST, vSt, 0),
      IF(pFinalidade = '2', 0, vBruto), vFrete, vSeguro, vDesconto, 0, vIpi, c.pis, 0, vDespesas, vTotalNF, vCsll,
      InteiroNF(pTipoFrete), '0', '0', '0', '',
      IF(UPPER(LEFT(pNatureza, 5)) = 'VENDA', vBruto + vFrete + vDespesas, 0),
      IF(UPPER(LEFT(pNatureza, 5)) = 'VENDA', vDesconto, 0),
      IF(UPPER(LEFT(pNatureza, 5)) = 'VENDA', vBruto - vDesconto + vFrete + vDespesas, 0),
      '', pObs, vUF, vCidade, IF(REPLACE(f.telefone3, ' ', '') = '', '0', REPLACE(f.telefone3, ' ', '')), pCRT, pFilial
      FROM filiais f JOIN configfinanc c ON c.codigofilial = f.codigofilial WHERE f.codigofilial = pFilial LIMIT 1;

    INSERT INTO cbd001det (CbdEmpCodigo, CbdNtfSerie, CbdNtfNumero, CbdnItem, CbdcProd, CbdcEAN, CbdxProd, CbdNCM,
      CbdEXTIPI, Cbdgenero, CbdCFOP, CbduCOM, CbdqCOM, CbdvUnCom, CbdvProd, CbdcEANTrib, CbduTrib, CbdqTrib,
      CbdvUnTrib, CbdvFrete, CbdvSeg, CbdvDesc, CbdtpOp, CbdanoMod, CbdanoFab, CbdtpVeic, CbdespVeic, CbdcondVeic,
      CbdcMod, CbdcProdANP, CbdCODIF, CbdqTemp, CbdqBCprod, CbdvAliqProd, CbdvCIDE, CbdUFcons, CbdcMunFg_issqn,
      CbdcListServ, CbdnTipoItem, CbdIndTot, CbdvOutro, CbdCodigoFilial)
    SELECT pFilial, vSerie, vNumero, nItem, codigo, codigobarras, CONCAT(produto, ' ', LEFT(pComplemento, 70)), pNcm,
      LEFT(pNbm, 3), IF(pNcm = '', NULL, LEFT(pNcm, 2)), CONCAT(LEFT(cfop, 1), SUBSTRING(cfop, 3, 4)),
      IF(unidade = '', 'UND', unidade), quantidade, preco, ROUND(quantidade * preco, 4), codigobarras,
      IF(unidade = '', 'UND', unidade), quantidade, preco, ratfrete, ratseguro, ratdesc, '0', '0', '0', '0', '0', '0',
      '0', IF(pAnp = '', '0', pAnp), pCodif, quantidade, IF(icms > 0, bcItem, 0), pCide,
      IF(pCide > 0, ROUND(IF(icms > 0, bcItem, 0) * pCide / 100, 4), 0), '0', '999999999', '0', '0', '1', ratdespesas,
      pFilial
      FROM tmp_gerarnfe ORDER BY nItem;

    INSERT INTO cbd001detcofins (CbdEmpCodigo, CbdNtfSerie, CbdNtfNumero, CbdnItem, CbdCST_cofins, CbdvBC_cofins,
      CbdpCOFINS, CbdvCOFINS, CbdqBCProd_cofins, CbdvAliqProd_cofins, CbdCodigoFilial)
    SELECT pFilial, vSerie, vNumero, nItem, IF(t, InteiroNF(pCstCofins), 49), IF(t, total - ratdesc, 0), pc,
      ROUND(IF(t, total - ratdesc, 0) * pc / 100, 4), 0, 0, pFilial
      FROM (SELECT *, vEntrada OR cfop IN ('5.102','6.102','5.101','6.101','5.402','6.402','5.401','6.401','5.403',
                                           '6.403','6.404','5.405','5.927') AS t,
                   IF(vEntrada OR cfop NOT IN ('5.102','6.102','5.101','6.101','5.402','6.402','5.401','6.401',
                                               '5.403','6.403','6.404','5.405','5.927')
                      OR pCstCofins IN ('04', '06'), 0, cofins) AS pc
              FROM tmp_gerarnfe) x ORDER BY nItem;
    INSERT INTO cbd001detipi (CbdEmpCodigo, CbdNtfSerie, CbdNtfNumero, CbdnItem, CbdCST_IPI, CbdvBC_IPI, CbdqUnid_IPI,
      CbdvUnid_IPI, CbdpIPI, CbdvIPI, CbdCodigoFilial)
    SELECT pFilial, vSerie, vNumero, nItem, cstipi,
      IF(aliquotaIPI > 0, total + ratfrete + ratdespesas + ratseguro - ratdesc, 0),
      IF(aliquotaIPI <= 0 AND qUnidIPI > 0, qUnidIPI, 0), IF(aliquotaIPI <= 0 AND qUnidIPI > 0, vUnidIPI, 0),
      IF(aliquotaIPI > 0, aliquotaIPI, 0),
      IF(aliquotaIPI > 0, ROUND((total + ratfrete + ratdespesas + ratseguro - ratdesc) * aliquotaIPI / 100, 4),
         IF(qUnidIPI > 0, ROUND(qUnidIPI * vUnidIPI, 4), 0)), pFilial
      FROM tmp_gerarnfe ORDER BY nItem;
    INSERT INTO cbd001deticmsnormalst (CbdEmpCodigo, CbdNtfSerie, CbdNtfNumero, CbdnItem, CbdCST, Cbdorig, CbdmodBC,
      CbdvBC, CbdpICMS, CbdvICMS_icms, CbdmodBCST, CbdpMVAST, CbdpRedBCST, CbdvBCST, CbdpICMSST, CbdvICMSST_icms,
      CbdpRedBC, CbdUFST, CbdCodigoFilial)
    SELECT pFilial, vSerie, vNumero, nItem, InteiroNF(tributacao), InteiroNF(IF(pOrigem = '', '0', LEFT(pOrigem, 1))),
      InteiroNF(CONCAT('0', LEFT(pMod, 1))), IF(pCRT <> '1' AND icms > 0, bcItem, 0),
      IF(pCRT = '1' AND tributacao = '10', 0, icms), IF(pCRT <> '1', icmsItem, 0),
      InteiroNF(CONCAT('0', LEFT(pModST, 1))), mvast, percentualRedBaseCalcICMSST,
      IF((pCRT <> '1' OR tributacao = '10') AND icmsst > 0, bcstItem, 0), icmsst,
      IF(pCRT <> '1' OR tributacao = '10', stItem, 0), percentualRedBaseCalcICMS, '0', pFilial
      FROM tmp_gerarnfe ORDER BY nItem;
    INSERT INTO cbd001detmed (CbdEmpCodigo, CbdNtfSerie, CbdNtfNumero, CbdnItem, CbdnLote, CbdqLote, CbddFab, CbddVal,
      CbdvPMC, CbdCodigoFilial)
    SELECT pFilial, vSerie, vNumero, nItem, lote, IF(quantidade = FLOOR(quantidade), CAST(FLOOR(quantidade) AS CHAR),
      CAST(ROUND(quantidade, 2) AS CHAR)), datafabricacao, vencimento, 0, pFilial
      FROM tmp_gerarnfe WHERE prdTipo LIKE '3%' ORDER BY nItem;
    INSERT INTO cbd001detpis (CbdEmpCodigo, CbdNtfSerie, CbdNtfNumero, CbdnItem, CbdCST_pis, CbdvBC_pis, CbdpPIS,
      CbdvPIS, CbdqBCprod_pis, CbdvAliqProd_pis, CbdCodigoFilial)
    SELECT pFilial, vSerie, vNumero, nItem, IF(t, InteiroNF(pCstPis), 49), IF(t, total - ratdesc, 0), pp,
      ROUND(IF(t, total - ratdesc, 0) * pp / 100, 4), 0, 0, pFilial
      FROM (SELECT *, vEntrada OR cfop IN ('5.102','6.102','5.101','6.101','5.402','6.402','5.401','6.401','5.403',
                                           '6.403','6.404','5.405','5.927') AS t,
                   IF(vEntrada OR cfop NOT IN ('5.102','6.102','5.101','6.101','5.402','6.402','5.401','6.401',
                                               '5.403','6.403','6.404','5.405','5.927')
                      OR pCstPis IN ('04', '06'), 0, pis) AS pp
              FROM tmp_gerarnfe) x ORDER BY nItem;
    SELECT IFNULL(SUM(CbdvPIS), 0) INTO vPisT FROM cbd001detpis
      WHERE CbdNtfNumero = vNumero AND CbdNtfSerie = vSerie AND CbdCodigoFilial = pFilial;
    SELECT IFNULL(SUM(CbdvCOFINS), 0) INTO vCofinsT FROM cbd001detcofins
      WHERE CbdNtfNumero = vNumero AND CbdNtfSerie = vSerie AND CbdCodigoFilial = pFilial;
    SELECT IFNULL(SUM(CbdvIPI), 0) INTO vIpiT FROM cbd001detipi
      WHERE CbdNtfNumero = vNumero AND CbdNtfSerie = vSerie AND CbdCodigoFilial = pFilial;

    -- The instalments: payment groups by due date and kind, each summed, cash left out; the freight
    -- shared by every group.
    SELECT COUNT(*) INTO vGrupos FROM (SELECT 1 FROM caixas WHERE enderecoip = pIP AND historico <> 'Entrada'
                                       GROUP BY vencimento, tipopagamento) g;
    IF vGrupos > 0 AND vFrete > 0 THEN
      SET vRateio = ROUND(vFrete / vGrupos, 4);
    END IF;
    INSERT INTO cbd001duplicatas (CbdEmpCodigo, CbdNtfSerie, CbdNtfNumero, CbdnDup, CbddVenc, CbdvDup, CbdCodigoFilial)
    SELECT pFilial, vSerie, vNumero,
      IF(tipopagamento = 'OU', CONCAT('OUTROS ', n),
         IF(historico <> '*' AND historico <> 'Nota Fiscal', CONCAT(historico, n), CONCAT(tipopagamento, n))),
      vencimento, valor + vRateio, pFilial
      FROM (SELECT g.*, ROW_NUMBER() OVER (ORDER BY vencimento, tipopagamento) AS n
              FROM (SELECT vencimento, tipopagamento, MIN(historico) AS historico, SUM(valor) AS valor FROM caixas
                     WHERE enderecoip = pIP AND historico <> 'Entrada' GROUP BY vencimento, tipopagamento) g
             WHERE g.tipopagamento <> 'DH') d
     ORDER BY n;
    INSERT INTO cbd001lacres (CbdEmpCodigo, CbdNtfSerie, CbdNtfNumero, CbdnLacre, CbdCodigoFilial)
      VALUES (pFilial, vSerie, vNumero, '', pFilial);
    INSERT INTO cbd001procref (CbdEmpCodigo, CbdNtfSerie, CbdNtfNumero, CbdnProc, CbdindProc, CbdCodigoFilial)
      VALUES (pFilial, vSerie, vNumero, '', '0', pFilial);
    INSERT INTO cbd001vol (CbdEmpCodigo, CbdNtfSerie, CbdNtfNumero, CbdnVol, CbdqVol, Cbdesp, Cbdmarca, CbdpesoL_transp,
      CbdpesoB_transp, CbdCodigoFilial)
      VALUES (pFilial, vSerie, vNumero, vNumero, InteiroNF(pVolumes), pEspecie, pMarca, 0, 0, pFilial);
    UPDATE cbd001 SET CbdvCOFINS_ttlnfe = vCofinsT, CbdvPIS_ttlnfe = vPisT, CbdvIPI_ttlnfe = vIpiT,
                      CbdvNF = CbdvNF + vIpiT
     WHERE CbdEmpCodigo = pFilial AND CbdNtfSerie = vSerie AND CbdNtfNumero = vNumero AND CbdCodigoFilial = pFilial;
    IF vDoc <> 0 THEN
      UPDATE crmovclientes SET nfe = vNumero WHERE documento = vDoc;
    END IF;
    IF pCRT = '1' THEN
      CALL AjustaCsosnNFe(pFilial, vSerie, vNumero);
    END IF;
    -- The queue row, last.
    INSERT INTO nfe012 (CbdEmpCodigo, CbdNtfSerie, CbdNtfNumero, CbdAcao, CbdProcStatus, CbdSituacao, CbdCodigoFilial)
    SELECT pFilial, vSerie, vNumero, 'E', IF(IFNULL(previsualizarnfe, '') = 'N', 'N', 'V'), 0, pFilial
      FROM configfinanc WHERE codigofilial = pFilial LIMIT 1;
  END IF;

  -- The links and the work rows.
  DELETE FROM vendas WHERE id = pIP;
  DELETE FROM caixas WHERE enderecoip = pIP;
  IF vDoc <> 0 THEN
    UPDATE contdocs SET nrnotafiscal = vNumero, serienf = vSerieTexto WHERE documento = vDoc;
  END IF;
  DROP TEMPORARY TABLE IF EXISTS tmp_gerarnfe;
  COMMIT;
END$$
DELIMITER ;

-- Tax-rule presets, shared by every branch: the taxation that usually goes together on an invoice (type
-- "S" exit or "E" entry, nature, series, CFOP, and the situations and rates of ICMS, ICMS-ST, PIS,
-- COFINS and IPI), written into every item of the invoice being entered when the operator applies one.
CREATE TABLE IF NOT EXISTS cof (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  descricao VARCHAR(100) NOT NULL DEFAULT '',
  tipo VARCHAR(100) NOT NULL DEFAULT '',
  operacao VARCHAR(60) NOT NULL DEFAULT '',
  serie VARCHAR(3) NOT NULL DEFAULT '',
  cfop VARCHAR(5) NOT NULL DEFAULT '',
  csticms VARCHAR(3) NOT NULL DEFAULT '',
  picms DECIMAL(7,3) NOT NULL DEFAULT 0,
  picmsst DECIMAL(7,3) NOT NULL DEFAULT 0,
  mvaicmsst DECIMAL(8,3) NOT NULL DEFAULT 0,
  predbcicms DECIMAL(8,3) NOT NULL DEFAULT 0,
  predbcicmsst DECIMAL(8,3) NOT NULL DEFAULT 0,
  cstpis VARCHAR(3) NOT NULL DEFAULT '',
  ppis DECIMAL(8,3) NOT NULL DEFAULT 0,
  cstcofins VARCHAR(3) NOT NULL DEFAULT '',
  pcofins DECIMAL(8,3) NOT NULL DEFAULT 0,
  cstipi VARCHAR(3) NOT NULL DEFAULT '',
  pipi DECIMAL(8,3) NOT NULL DEFAULT 0,
  KEY ix_cof_descricao (descricao)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
