int lumarel_platform_anchor = 0;
