int lumarel_core_anchor = 0;
