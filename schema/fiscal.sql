-- Fiscal printer subsystem: the fiscal register tables (Sintegra 60M/60A, PAF-ECF R01-R03) and the
-- procedure called after a day is typed in. The workstation row ecf, whose printer columns the fiscal
-- operations read, belongs to the configuration (config.sql, applied before this file).

-- Sintegra register 60, subtype M: one row per Z reduction of one printer.
CREATE TABLE IF NOT EXISTS `60m` (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  tipo VARCHAR(2) NOT NULL DEFAULT '60',
  subtipo VARCHAR(1) NOT NULL DEFAULT 'M',
  data DATE NULL,
  hora TIME NULL,
  ECFnumeroserie VARCHAR(20) NOT NULL DEFAULT '',
  ECFnumero VARCHAR(4) NOT NULL DEFAULT '',
  modeloDocFiscal VARCHAR(2) NOT NULL DEFAULT '',
  contadorinicial VARCHAR(10) NOT NULL DEFAULT '',
  contadorfinal VARCHAR(10) NOT NULL DEFAULT '',
  numeroreducaoZ VARCHAR(10) NOT NULL DEFAULT '',
  contadorreinicio VARCHAR(10) NOT NULL DEFAULT '',
  vendabruta DECIMAL(18,2) NOT NULL DEFAULT 0,
  totalgeralECF DECIMAL(18,2) NOT NULL DEFAULT 0,
  gtinicialdia DECIMAL(15,2) NOT NULL DEFAULT 0,
  vendaliquida DECIMAL(15,2) NOT NULL DEFAULT 0,
  TotalICMSdebitado DECIMAL(15,2) NOT NULL DEFAULT 0,
  ValorICMS DECIMAL(14,2) NOT NULL DEFAULT 0,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  origem VARCHAR(15) NOT NULL DEFAULT 'ECF',
  totaldescontos DECIMAL(14,2) NOT NULL DEFAULT 0,
  totalcancelamentos DECIMAL(14,2) NOT NULL DEFAULT 0,
  KEY idx_60m_data (data, ECFnumero)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Sintegra register 60, subtype A: one row per partial totaliser of a reduction.
CREATE TABLE IF NOT EXISTS `60a` (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  tipo VARCHAR(2) NOT NULL DEFAULT '60',
  subtipo VARCHAR(1) NOT NULL DEFAULT 'A',
  data DATE NULL,
  hora TIME NULL,
  ECFnumeroserie VARCHAR(20) NOT NULL DEFAULT '',
  aliquotaICMS VARCHAR(7) NOT NULL DEFAULT '',
  acumuladoTotalizadorParcial DECIMAL(14,2) NOT NULL DEFAULT 0,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  ecfnumero VARCHAR(5) NOT NULL DEFAULT '',
  KEY idx_60a_data (data, ecfnumero)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- A reduction is known by its printer's serial number, register number and reduction counter: printers
-- answering the same register number keep their own rows. The totalisers carry their reduction's counter.
ALTER TABLE `60a` ADD COLUMN IF NOT EXISTS numeroreducaoZ VARCHAR(10) NOT NULL DEFAULT '' AFTER ecfnumero;
ALTER TABLE `60m` ADD INDEX IF NOT EXISTS idx_60m_reducao (ECFnumeroserie, ECFnumero, numeroreducaoZ);
ALTER TABLE `60a` ADD INDEX IF NOT EXISTS idx_60a_reducao (ECFnumeroserie, ecfnumero, numeroreducaoZ);

-- PAF-ECF register R01: identification of the printer, the user and the point-of-sale software.
CREATE TABLE IF NOT EXISTS r01 (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  tipo VARCHAR(3) NOT NULL DEFAULT 'R01',
  fabricacaoECF VARCHAR(20) NOT NULL DEFAULT '',
  MFAdicional VARCHAR(1) NOT NULL DEFAULT '',
  tipoECF VARCHAR(7) NOT NULL DEFAULT '',
  marcaECF VARCHAR(20) NOT NULL DEFAULT '',
  modeloECF VARCHAR(20) NOT NULL DEFAULT '',
  versaoSB VARCHAR(10) NOT NULL DEFAULT '',
  datainstalacaoSB DATE NULL,
  horainstalacaoSB TIME NULL,
  numeroECF VARCHAR(3) NOT NULL DEFAULT '',
  numeroUsuarioSubstituicaoECF VARCHAR(2) NOT NULL DEFAULT '',
  cnpj VARCHAR(18) NOT NULL DEFAULT '',
  inscricao VARCHAR(20) NOT NULL DEFAULT '',
  cnpjdesenvolvedora VARCHAR(18) NOT NULL DEFAULT '',
  inscricaodesenvolvedora VARCHAR(20) NOT NULL DEFAULT '',
  inscricaomunicipaldesenvolvedora VARCHAR(20) NOT NULL DEFAULT '',
  razaosocialdesenvolvedora VARCHAR(60) NOT NULL DEFAULT '',
  aplicativo VARCHAR(60) NOT NULL DEFAULT '',
  versao VARCHAR(10) NOT NULL DEFAULT '',
  MD5 VARCHAR(32) NOT NULL DEFAULT '',
  DATA DATE NULL,
  versaoERPAF VARCHAR(10) NOT NULL DEFAULT '',
  EADdados VARCHAR(256) NOT NULL DEFAULT '',
  md5exe VARCHAR(32) NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- PAF-ECF register R02: one row per Z reduction.
CREATE TABLE IF NOT EXISTS r02 (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  data DATE NULL,
  tipo VARCHAR(3) NOT NULL DEFAULT 'R02',
  fabricacaoECF VARCHAR(20) NOT NULL DEFAULT '',
  modeloECF VARCHAR(20) NOT NULL DEFAULT '',
  numeroUsuarioSubstituicaoECF VARCHAR(2) NOT NULL DEFAULT '',
  crz VARCHAR(10) NOT NULL DEFAULT '',
  coo VARCHAR(10) NOT NULL DEFAULT '',
  cro VARCHAR(10) NOT NULL DEFAULT '',
  datamovimento DATE NULL,
  dataemissaoreducaoz DATE NULL,
  horaemissaoreducaoz TIME NULL,
  vendabrutadiaria DECIMAL(18,2) NOT NULL DEFAULT 0,
  parametroISSQNdesconto VARCHAR(1) NOT NULL DEFAULT 'N',
  numeroECF VARCHAR(3) NOT NULL DEFAULT '',
  gtfinal DECIMAL(18,2) NOT NULL DEFAULT 0,
  MFAdicional VARCHAR(1) NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- PAF-ECF register R03: one row per partial totaliser of a reduction.
CREATE TABLE IF NOT EXISTS r03 (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  DATA DATE NULL,
  tipo VARCHAR(3) NOT NULL DEFAULT 'R03',
  fabricacaoECF VARCHAR(20) NOT NULL DEFAULT '',
  MFAdicional VARCHAR(1) NOT NULL DEFAULT '',
  modeloECF VARCHAR(20) NOT NULL DEFAULT '',
  numeroUsuarioSubstituicaoECF VARCHAR(2) NOT NULL DEFAULT '',
  CRZ VARCHAR(10) NOT NULL DEFAULT '',
  totalizadorParcial VARCHAR(7) NOT NULL DEFAULT '',
  valoracumulado DECIMAL(14,2) NOT NULL DEFAULT 0,
  numeroECF VARCHAR(3) NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Called once after the registers of a day have been typed in. The system relies on no result: the
-- rows are complete when they reach it, so the procedure only accepts the date.
DELIMITER $$
CREATE OR REPLACE PROCEDURE GravarR(IN pData DATE)
BEGIN
  DECLARE vData DATE DEFAULT pData;
END$$
DELIMITER ;
