// The visible clear: a diamond of blank pixels grows from the page centre, about six
// steps per frame, until every pixel but the outlines is blank.
#pragma once

void ClearAnimation();
