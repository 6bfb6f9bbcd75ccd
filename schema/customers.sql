-- Customers, CRM and loyalty. The customer table is created by the checkout's file; the columns the
-- customers' registers keep are added here. The spouse's and guarantor's professions take the same
-- width as a profession, so a renamed profession always fits them.

ALTER TABLE clientes
  ADD COLUMN IF NOT EXISTS profissao VARCHAR(40) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS profissaoconj VARCHAR(40) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS profissaoaval VARCHAR(40) NOT NULL DEFAULT '';
